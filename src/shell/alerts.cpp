/*
 * Holds the alert's text and visibility, signalling shownChanged only when visibility really
 * flips.
 */
#include "alerts.h"

void Alerts::show(const QString &text)
{
    m_text = text;
    emit textChanged();
    if (!m_shown) {
        m_shown = true;
        emit shownChanged();
    }
}

void Alerts::dismiss()
{
    if (m_shown) {
        m_shown = false;
        emit shownChanged();
    }
}
