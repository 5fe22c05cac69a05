// Placeholder until the record tab lands: it starts and releases nothing.
#include "recordview.h"

RecordView::RecordView(QQuickItem *parent) : QQuickItem(parent)
{
}

void RecordView::setClassStr(const QString &classStr)
{
    if (m_classStr == classStr)
        return;
    m_classStr = classStr;
    emit classStrChanged();
}

void RecordView::start(const QVariantList &, const QVariantList &)
{
}

void RecordView::cleanAll()
{
}

bool RecordView::closeTopmost()
{
    return false;
}
