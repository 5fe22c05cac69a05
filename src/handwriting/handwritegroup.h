#pragma once

#include <QPointer>
#include <QQuickItem>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include "bubble.h"
#include "event_customevent.h"
#include "handwriteview.h"

// The handwriting screen: a strip of the 52 letter forms, the drawing area with the selected
// letter's picture and the tracing canvas, previous / next / close. Shown while writeVisible of
// Config is true; each showing opens it at the letter tapped on the chart (learnNum).
class HandWriteGroup : public QQuickItem, public views::IBubbleReceiver {
    Q_OBJECT
    Q_INTERFACES(views::IBubbleReceiver)
    QML_ELEMENT
    // One record per letter form, key "text": "A", "a", "B", "b", ... "Z", "z".
    Q_PROPERTY(QVariantList ac READ ac CONSTANT)
    Q_PROPERTY(HandWriteView *drawGroup READ drawGroup WRITE setDrawGroup NOTIFY drawGroupChanged)
    // The strip's selected index (written by the strip when a cell is tapped); -1 until the
    // screen first opens.
    Q_PROPERTY(int selectedIndex READ selectedIndex WRITE setSelectedIndex NOTIFY selectedIndexChanged)
    Q_PROPERTY(quint32 lastSelct READ lastSelct NOTIFY lastSelctChanged)
    // The selected letter's picture ("Asset/ABC/B.png", "Asset/ABC/0B.png").
    Q_PROPERTY(QString imgUrl READ imgUrl NOTIFY imgUrlChanged)
    // Previous / next have somewhere to go.
    Q_PROPERTY(bool hasPrevious READ hasPrevious NOTIFY selectedIndexChanged)
    Q_PROPERTY(bool hasNext READ hasNext NOTIFY selectedIndexChanged)
public:
    static constexpr int LETTER_COUNT = 52;

    explicit HandWriteGroup(QQuickItem *parent = nullptr);

    QVariantList ac() const { return m_ac; }
    HandWriteView *drawGroup() const { return m_drawGroup; }
    void setDrawGroup(HandWriteView *view);
    int selectedIndex() const { return m_selectedIndex; }
    void setSelectedIndex(int index);
    quint32 lastSelct() const { return m_lastSelct; }
    QString imgUrl() const { return m_imgUrl; }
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

signals:
    void drawGroupChanged();
    void selectedIndexChanged();
    void lastSelctChanged();
    void imgUrlChanged();
    // The strip scrolls so that the cell at index is in view.
    void showInStrip(int index);

protected:
    void componentComplete() override;
    void itemChange(ItemChange change, const ItemChangeData &value) override;

private:
    void opened();
    void selectABC(const views::event::CustomEvent *event);
    void selectAndShow(int index);

    QVariantList m_ac;
    QPointer<HandWriteView> m_drawGroup;
    int m_selectedIndex = -1;
    quint32 m_lastSelct = 0;
    QString m_imgUrl;
    bool m_open = false;
};
