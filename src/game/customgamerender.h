#pragma once

#include <QColor>
#include <QMetaObject>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

#include "gamepair.h"
#include "icontrolgame.h"
#include "playgamegroup.h"

// One cell of the board: it shows one letter of its cell record, takes the touch that picks it
// and shows the controller's verdict. Its look owns the fades; each cell runs its own.
class CustomGameRender : public QQuickItem, public IControlGame {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(IControlGame)
    // The board the cell belongs to and its position on it; the record is the board's cell there.
    Q_PROPERTY(PlayGameGroup *board READ board WRITE setBoard NOTIFY boardChanged)
    Q_PROPERTY(int cellIndex READ cellIndex WRITE setCellIndex NOTIFY cellIndexChanged)
    Q_PROPERTY(QString text READ text NOTIFY recordChanged)
    Q_PROPERTY(bool selected READ selected NOTIFY selectedChanged)
    // False once the cell's pair was found, until it gets a new record.
    Q_PROPERTY(bool touchable READ touchable NOTIFY touchableChanged)
    Q_PROPERTY(QColor letterColor READ letterColor NOTIFY letterColorChanged)
    // The tip shows this cell's pair: the look makes it glow and wiggle.
    Q_PROPERTY(bool hinted READ hinted NOTIFY hintedChanged)
public:
    static inline const QColor LETTER = QColor(0x37, 0x37, 0x37);
    static inline const QColor PICKED = QColor(0xEF, 0x87, 0x54);
    static inline const QColor AFTER_WRONG = QColor(0x00, 0x00, 0x00);

    explicit CustomGameRender(QQuickItem *parent = nullptr);

    PlayGameGroup *board() const { return m_board; }
    void setBoard(PlayGameGroup *board);
    int cellIndex() const { return m_cellIndex; }
    void setCellIndex(int index);
    // The cell record.
    const GameCell &data() const { return m_data; }
    QString text() const { return m_data.text; }
    bool selected() const { return m_selected; }
    bool touchable() const { return m_touchable; }
    QColor letterColor() const { return m_letterColor; }
    bool hinted() const { return m_hinted; }

    // The finger came down on the cell.
    Q_INVOKABLE void touchDown();
    // Not selected; no more touches until a new record.
    void showRight() override;
    // Not selected; the letter in black.
    void showWrong() override;
    // The controller's fades: the highlight (and, on a right answer, the letter) from 1 to 0.
    void fadeHighlight(int duration) { emit fadeOut(duration, false); }
    void fadeAway(int duration) { emit fadeOut(duration, true); }

signals:
    void boardChanged();
    void cellIndexChanged();
    // A new record: the look shows the letter at full opacity and no highlight, and stops its fades.
    void recordChanged();
    void selectedChanged();
    void touchableChanged();
    void letterColorChanged();
    void hintedChanged();
    void fadeOut(int duration, bool letterToo);

private:
    void refresh();
    void setSelected(bool on);
    void setTouchable(bool on);
    void setLetterColor(const QColor &color);
    void refreshHint();

    QPointer<PlayGameGroup> m_board;
    QMetaObject::Connection m_boardConnection;
    QMetaObject::Connection m_hintConnection;
    int m_cellIndex = -1;
    int m_serial = -1;
    GameCell m_data;
    bool m_selected = false;
    bool m_touchable = true;
    QColor m_letterColor = LETTER;
    bool m_hinted = false;
};
