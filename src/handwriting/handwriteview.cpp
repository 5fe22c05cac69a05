/*
 * Joins the letter's picture to the tracing canvas, so that changing the picture also wipes the
 * strokes.
 */
#include "handwriteview.h"

#include "assets.h"

HandWriteView::HandWriteView(QQuickItem *parent) : QQuickItem(parent)
{
}

void HandWriteView::setHandWriteArea(HandWriteUi *area)
{
    if (m_handWriteArea == area)
        return;
    m_handWriteArea = area;
    emit handWriteAreaChanged();
}

QUrl HandWriteView::img() const
{
    return m_imgUrl.isEmpty() ? QUrl() : platform::Assets::url(m_imgUrl);
}

void HandWriteView::startView(const QString &imgUrl)
{
    // Wiping comes before the comparison, so starting the same picture again still gives an empty
    // canvas.
    clear();
    if (m_imgUrl == imgUrl)
        return;
    m_imgUrl = imgUrl;
    emit imgChanged();
}

void HandWriteView::clear()
{
    if (m_handWriteArea)
        m_handWriteArea->clearAll();
}
