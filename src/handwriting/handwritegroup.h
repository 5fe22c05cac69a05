#pragma once

#include <QQuickItem>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include "bubble.h"
#include "event_customevent.h"

// The handwriting screen: a strip of the 52 letter forms, the drawing area with the selected
// letter's picture and the tracing canvas, previous / next / close. Shown while writeVisible of
// Config is true; each showing opens it at the letter tapped on the chart (learnNum). The look
// routes the canvas's verdicts here: a chime for a right stroke, a gentle sound for a wrong one,
// and for a letter traced to its end a cheer, its name and its star, kept in the settings store.
class HandWriteGroup : public QQuickItem, public views::IBubbleReceiver {
    Q_OBJECT
    Q_INTERFACES(views::IBubbleReceiver)
    QML_ELEMENT
    // One record per letter form, key "text": "A", "a", "B", "b", ... "Z", "z".
    Q_PROPERTY(QVariantList ac READ ac CONSTANT)
    // The strip's selected index (written by the strip when a cell is tapped); -1 until the
    // screen first opens.
    Q_PROPERTY(int selectedIndex READ selectedIndex WRITE setSelectedIndex NOTIFY selectedIndexChanged)
    Q_PROPERTY(quint32 lastSelct READ lastSelct NOTIFY lastSelctChanged)
    // The selected letter's picture ("Asset/ABC/B.png", "Asset/ABC/0B.png").
    Q_PROPERTY(QString imgUrl READ imgUrl NOTIFY imgUrlChanged)
    // The selected letter form ("B", "b"); empty until the screen first opens.
    Q_PROPERTY(QString letter READ letter NOTIFY letterChanged)
    // Per strip index, whether that form has earned its star.
    Q_PROPERTY(QVariantList stars READ stars NOTIFY starsChanged)
    // Previous / next have somewhere to go.
    Q_PROPERTY(bool hasPrevious READ hasPrevious NOTIFY selectedIndexChanged)
    Q_PROPERTY(bool hasNext READ hasNext NOTIFY selectedIndexChanged)
public:
    static constexpr int LETTER_COUNT = 52;
    static constexpr const char *RIGHT_SOUND = "Asset/Sound/strokeRight.mp3";
    static constexpr const char *WRONG_SOUND = "Asset/Sound/strokeWrong.mp3";
    static constexpr const char *STAR_SOUND = "Asset/Sound/letterStar.mp3";

    explicit HandWriteGroup(QQuickItem *parent = nullptr);

    QVariantList ac() const { return m_ac; }
    int selectedIndex() const { return m_selectedIndex; }
    void setSelectedIndex(int index);
    quint32 lastSelct() const { return m_lastSelct; }
    QString imgUrl() const { return m_imgUrl; }
    QString letter() const { return m_letter; }
    QVariantList stars() const { return m_stars; }
    // How often a form has been traced to its end (kept in the store).
    int starCount(const QString &form) const;
    bool hasPrevious() const { return m_selectedIndex > 0; }
    bool hasNext() const { return m_selectedIndex < LETTER_COUNT - 1; }

    // The picture of a letter form: a capital B is "Asset/ABC/B.png", a small b "Asset/ABC/0B.png".
    static QString pictureOf(const QString &letter);
    // The strip index of the capital of chart letter n (1 to 26); -1 outside.
    static int indexOfLearnNum(quint32 n);

    // "selectABC" bubbling from a strip cell that became selected (by a tap, previous / next or
    // the opening).
    bool bubbled(views::PlainEvent *event) override;
    Q_INVOKABLE void previous();
    Q_INVOKABLE void next();
    // Silences the letter's name and hides the screen.
    Q_INVOKABLE void close();
    // The canvas's verdicts on the selected letter.
    Q_INVOKABLE void strokeRight();
    Q_INVOKABLE void strokeWrong();
    Q_INVOKABLE void letterTraced();

signals:
    void selectedIndexChanged();
    void lastSelctChanged();
    void imgUrlChanged();
    void letterChanged();
    void starsChanged();
    // The drawing area is to wipe its canvas and show this picture (startView).
    void startView(const QString &imgUrl);
    // The strip scrolls so that the cell at index is in view.
    void showInStrip(int index);

protected:
    void componentComplete() override;
    void itemChange(ItemChange change, const ItemChangeData &value) override;

private:
    void opened();
    void selectABC(const views::event::CustomEvent *event);
    void selectAndShow(int index);
    void readStars();

    QVariantList m_ac;
    QVariantList m_stars;
    int m_selectedIndex = -1;
    quint32 m_lastSelct = 0;
    QString m_imgUrl;
    QString m_letter;
    bool m_open = false;
};
