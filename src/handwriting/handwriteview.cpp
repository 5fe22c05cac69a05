/*
 * Keeps the picture's packaged path and signals picture changes and wipes; startView() clears
 * before comparing paths, so reselecting the shown letter still wipes the canvas.
 */
#include "handwriteview.h"

#include "assets.h"

HandWriteView::HandWriteView(QQuickItem *parent) : QQuickItem(parent)
{
}

QUrl HandWriteView::img() const
{
    return m_imgUrl.isEmpty() ? QUrl() : platform::Assets::url(m_imgUrl);
}

void HandWriteView::startView(const QString &imgUrl)
{
    clear();
    if (m_imgUrl == imgUrl)
        return;
    m_imgUrl = imgUrl;
    emit imgChanged();
}

void HandWriteView::clear()
{
    emit cleared();
}
