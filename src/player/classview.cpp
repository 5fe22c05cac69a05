#include "classview.h"

#include "config.h"
#include "download.h"

ClassView::ClassView(QQuickItem *parent)
    : QQuickItem(parent), m_imageUrlArray(DownLoad::getInstance()->imageUrlArray()),
      m_title(titleOf(Config::self()->localClassStr()))
{
}

void ClassView::backClean()
{
    cleanAll();
    emit leave();
}

QString ClassView::titleOf(const QString &classNumber)
{
    bool ok = false;
    const int n = classNumber.toInt(&ok);
    if (!ok || n < 1 || n > 26)
        return QStringLiteral("字母课");
    const QChar upper(u'A' + (n - 1));
    return QStringLiteral("字母 ") + upper + upper.toLower();
}

QUrl ClassView::firstPicture() const
{
    const QString picture = m_imageUrlArray.value(0).toMap().value(QStringLiteral("picture")).toString();
    if (picture.startsWith(u'/'))
        return QUrl::fromLocalFile(picture);
    return QUrl(picture);
}

QString ClassView::keyText() const
{
    // The key arrives indented as it stands in its document.
    QStringList lines;
    const QString key = m_imageUrlArray.value(0).toMap().value(QStringLiteral("key")).toString();
    for (const QString &line : key.split(u'\n')) {
        const QString trimmed = line.trimmed();
        if (!trimmed.isEmpty())
            lines << trimmed;
    }
    return lines.join(u'\n');
}
