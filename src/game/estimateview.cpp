/*
 * Decides whether to offer a store rating and sees the offer through. isCanOpen() shows or hides
 * the prompt, confirmTap() asks the gate, and the gate's passed signal runs openStore(). A page
 * that opened is remembered in the settings, while closing also sets a flag held in this object.
 */
#include "estimateview.h"

#include <QLoggingCategory>

#include "appdata.h"
#include "config.h"
#include "customadvertise.h"
#include "device.h"
#include "parentalgate.h"

Q_LOGGING_CATEGORY(lcEstimate, "murrin.game.estimate")

EstimateView::EstimateView(QQuickItem *parent) : QQuickItem(parent)
{
}

QUrl EstimateView::storePage()
{
    return QUrl(STORE_PAGE + APPData::packgeId);
}

void EstimateView::setGate(QQuickItem *item)
{
    auto *gate = qobject_cast<ParentalGate *>(item);
    // A null item clears the gate silently; an item of another type is logged and also leaves the
    // prompt with no gate.
    if (item && !gate)
        qCWarning(lcEstimate) << "the rating prompt's gate must be a ParentalGate:" << item;
    if (m_gate == gate)
        return;
    disconnect(m_gatePassed);
    m_gate = gate;
    if (gate)
        m_gatePassed = connect(gate, &ParentalGate::passed, this, &EstimateView::openStore);
    emit gateChanged();
}

bool EstimateView::isCanOpen()
{
    bool opens = false;
    if (!Config::per()->isSet(HAS_ESTIMATE) && !m_declined) {
        // Only the rating offer is ever made: the ad offers (tap the banner, watch a rewarded ad)
        // are not for children, whatever the remote switches say.
        if (CustomAdvertise::getInstance()->isOpenEstimate()) {
            setThirdAd(ESTIMATE_PICTURE);
            opens = true;
        }
    }
    // A failure note from an earlier showing must not appear again.
    setNote({});
    setVisible(opens);
    return opens;
}

void EstimateView::confirmTap()
{
    if (!isVisible())
        return;
    setNote({});
    // Nothing leaves the app without an adult.
    if (m_gate)
        m_gate->ask();
    else
        qCWarning(lcEstimate) << "the rating prompt has no parental gate";
}

void EstimateView::openStore()
{
    // If the gate passes after the prompt was hidden, the answer is dropped.
    if (!isVisible())
        return;
    // Counted only when something really opened the page.
    if (!platform::Device::openUrl(storePage())) {
        // The prompt stays up and the setting is not written, so the user can confirm again.
        setNote(QStringLiteral("没能打开应用商店，请稍后再试"));
        return;
    }
    SettingsStore *store = Config::per();
    store->set(HAS_ESTIMATE, true);
    store->save();
    setVisible(false);
}

void EstimateView::closeTap()
{
    if (m_gate && m_gate->shown())
        m_gate->cancel();
    // Not saved, so it holds the prompt back only while this object lives.
    m_declined = true;
    SettingsStore *store = Config::per();
    store->set(HAS_ESTIMATE, false);
    store->save();
    setNote({});
    setVisible(false);
}

void EstimateView::setThirdAd(const QString &picture)
{
    if (m_thirdAd == picture)
        return;
    m_thirdAd = picture;
    emit thirdAdChanged();
}

void EstimateView::setNote(const QString &note)
{
    if (m_note == note)
        return;
    m_note = note;
    emit noteChanged();
}
