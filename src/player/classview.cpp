#include "classview.h"

#include "lessonrecords.h"

ClassView::ClassView(QQuickItem *parent) : QQuickItem(parent)
{
}

void ClassView::setImageUrlArray(const QVariantList &pictures)
{
    if (m_imageUrlArray == pictures)
        return;
    m_imageUrlArray = pictures;
    emit lessonChanged();
}

void ClassView::setMp3UrlArray(const QVariantList &lines)
{
    if (m_mp3UrlArray == lines)
        return;
    m_mp3UrlArray = lines;
    emit lessonChanged();
}

void ClassView::setClassStr(const QString &classStr)
{
    if (m_classStr == classStr)
        return;
    m_classStr = classStr;
    emit lessonChanged();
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
    const QString picture = m_imageUrlArray.value(0).toMap().value(lesson::PICTURE).toString();
    if (picture.startsWith(u'/'))
        return QUrl::fromLocalFile(picture);
    return QUrl(picture);
}

QString ClassView::keyText() const
{
    // The key arrives indented as it stands in its document.
    QStringList lines;
    const QString key = m_imageUrlArray.value(0).toMap().value(lesson::KEY).toString();
    for (const QString &line : key.split(u'\n')) {
        const QString trimmed = line.trimmed();
        if (!trimmed.isEmpty())
            lines << trimmed;
    }
    return lines.join(u'\n');
}
