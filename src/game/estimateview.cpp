/*
 * Leads the rating prompt through its stages: isCanOpen() shows the card, cardTap() asks the gate,
 * the gate's passed signal brings the question, and confirmTap() opens the store page. Every stage
 * change goes through setStage(), which also sets the item's visibility. The stored HAS_ESTIMATE
 * entry and the in-memory m_asked decide whether the card may come at all.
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
    setVisible(false);
}

QUrl EstimateView::storePage()
{
    return QUrl(STORE_PAGE + APPData::packgeId);
}

void EstimateView::setGate(QQuickItem *item)
{
    // The cast gives null for an item of another type, which is then treated like having no gate.
    auto *gate = qobject_cast<ParentalGate *>(item);
    if (item && !gate)
        qCWarning(lcEstimate) << "the rating prompt's gate must be a ParentalGate:" << item;
    if (m_gate == gate)
        return;
    disconnect(m_gatePassed);
    m_gate = gate;
    if (gate)
        m_gatePassed = connect(gate, &ParentalGate::passed, this, &EstimateView::showQuestion);
    emit gateChanged();
}

bool EstimateView::isCanOpen()
{
    bool opens = false;
    if (!m_asked && !Config::per()->isSet(HAS_ESTIMATE)) {
        // Only the rating offer is ever made: the ad offers (tap the banner, watch a rewarded ad)
        // are not for children, whatever the remote switches say.
        if (CustomAdvertise::getInstance()->isOpenEstimate()) {
            setThirdAd(ESTIMATE_PICTURE);
            opens = true;
            // Set only when the card really opens, so a game finished while the offer is switched
            // off does not use up the run's one turn.
            m_asked = true;
        }
    }
    setNote({});
    setStage(opens ? Stage::Card : Stage::Hidden);
    return opens;
}

void EstimateView::cardTap()
{
    if (m_stage != Stage::Card)
        return;
    // The question is for an adult.
    if (m_gate)
        m_gate->ask();
    else
        qCWarning(lcEstimate) << "the rating prompt has no parental gate";
}

void EstimateView::showQuestion()
{
    // A gate passed after the prompt was hidden must not bring it back.
    if (m_stage == Stage::Hidden)
        return;
    setNote({});
    setStage(Stage::Question);
}

void EstimateView::confirmTap()
{
    // Only an adult who passed the gate sees the question.
    if (m_stage != Stage::Question)
        return;
    setNote({});
    // Counted only when something really opened the page.
    if (!platform::Device::openUrl(storePage())) {
        setNote(QStringLiteral("没能打开应用商店，请稍后再试"));
        return;
    }
    SettingsStore *store = Config::per();
    store->set(HAS_ESTIMATE, true);
    store->save();
    setStage(Stage::Hidden);
}

void EstimateView::closeTap()
{
    if (m_gate && m_gate->shown())
        m_gate->cancel();
    if (m_stage == Stage::Hidden)
        return;
    SettingsStore *store = Config::per();
    store->set(HAS_ESTIMATE, false);
    store->save();
    setNote({});
    setStage(Stage::Hidden);
}

void EstimateView::withdraw()
{
    // Unlike closeTap() this writes nothing to the store, but m_asked stays set, so the card does
    // not return in this run.
    if (m_gate && m_gate->shown())
        m_gate->cancel();
    setNote({});
    setStage(Stage::Hidden);
}

bool EstimateView::backKey()
{
    // One press closes one layer: with the gate open the card stays, and the next press closes the
    // card through closeTap().
    if (m_gate && m_gate->shown()) {
        m_gate->cancel();
        return true;
    }
    if (m_stage == Stage::Hidden)
        return false;
    closeTap();
    return true;
}

void EstimateView::setStage(Stage stage)
{
    // Set before the early return, so visibility follows the stage even when the stage does not
    // change.
    setVisible(stage != Stage::Hidden);
    if (m_stage == stage)
        return;
    m_stage = stage;
    emit stageChanged();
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
