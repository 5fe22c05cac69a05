#include "murrinview.h"

#include "device.h"

MurrinView::MurrinView(QQuickItem *parent) : QQuickItem(parent)
{
}

void MurrinView::backClean()
{
    // With nothing else open the back key asks before the app ends; a prompt already open stays.
    if (!m_estimateVisible && !m_exitPromptVisible)
        setExitPromptVisible(true);
}

void MurrinView::setExitPromptVisible(bool v)
{
    if (m_exitPromptVisible == v)
        return;
    m_exitPromptVisible = v;
    emit exitPromptVisibleChanged();
}

void MurrinView::setEstimateVisible(bool v)
{
    if (m_estimateVisible == v)
        return;
    m_estimateVisible = v;
    emit estimateVisibleChanged();
}

void MurrinView::exitApp()
{
    platform::Device::quit();
}
