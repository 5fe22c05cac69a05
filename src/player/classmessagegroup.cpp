/*
 * Turns the first element of the given list into trimmed, non-blank lines and signals when the
 * joined text differs.
 */
#include "classmessagegroup.h"

#include <QStringList>

ClassMessageGroup::ClassMessageGroup(QQuickItem *parent) : QQuickItem(parent)
{
}

void ClassMessageGroup::setSubMessageArray(const QVariantList &messages)
{
    m_subMessageArray = messages;
    // The key arrives indented as it stands in its document.
    QStringList lines;
    // An empty list yields an empty text. "  A\n\n  B" becomes "A\nB".
    for (const QString &line : messages.value(0).toString().split(u'\n')) {
        const QString trimmed = line.trimmed();
        if (!trimmed.isEmpty())
            lines << trimmed;
    }
    const QString text = lines.join(u'\n');
    if (text == m_subMessage)
        return;
    m_subMessage = text;
    emit subMessageChanged();
}

void ClassMessageGroup::close()
{
    setVisible(false);
}
