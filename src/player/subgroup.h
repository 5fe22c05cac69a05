#pragma once

#include <QQuickItem>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include "as_customevent.h"

// The subtitle list under the picture: one row per line of the current picture, the current line
// highlighted. What a row shows depends on the subtitle mode, over the lines of the combined
// subtitle (study language, local language, phonetic): 0 the local language only, 1 the study and
// the local language, 2 every line.
class SubGroup : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    // One record per row: "sub", the text shown.
    Q_PROPERTY(QVariantList ac READ ac NOTIFY acChanged)
    Q_PROPERTY(quint32 subNum READ subNum NOTIFY acChanged)
    Q_PROPERTY(QVariantList subArray READ subArray NOTIFY acChanged)
    // The selected row (-1: none); the look's list follows it.
    Q_PROPERTY(int currentIndex READ currentIndex NOTIFY currentIndexChanged)
public:
    static constexpr quint32 LOCAL_ONLY = 0;
    static constexpr quint32 STUDY_AND_LOCAL = 1;
    static constexpr quint32 ALL_LINES = 2;

    explicit SubGroup(QQuickItem *parent = nullptr);

    QVariantList ac() const { return m_ac; }
    quint32 subNum() const { return m_subNum; }
    QVariantList subArray() const { return m_subArray; }
    int currentIndex() const { return m_currentIndex; }

    // Shows these line records in this mode; the selected row stays selected where it exists.
    Q_INVOKABLE void setAc(const QVariantList &lines, quint32 mode);
    // Selects a row and scrolls it into view; an index without a row is ignored.
    Q_INVOKABLE void setPlay(int index);
    Q_INVOKABLE void clean();

    // A row's text from a line's combined subtitle, in a mode.
    static QString textOf(const QString &combined, quint32 mode);

    // A row was tapped: it is selected, and its "subItemClick" reaches the list's owner.
    void rowTapped(int index, views::As::CustomEvent *event);

signals:
    void subItemClick(views::As::CustomEvent *event);
    // The look brings a row into view.
    void scrollTo(int index);
    void acChanged();
    void currentIndexChanged();

private:
    void select(int index);

    QVariantList m_ac;
    quint32 m_subNum = 1;
    QVariantList m_subArray;
    int m_currentIndex = -1;
};
