/*
 * Turns a tap on a chart cell into the action of the current mode, using the keys that the
 * catalogue put in the row's record. The row types differ in their number of cells, and a one-cell
 * row may take the tap for its own video before the mode is looked at.
 */
#include "chartrender.h"

#include <QLoggingCategory>

#include "chartslots.h"
#include "config.h"
#include "customsoundeffect.h"
#include "download.h"

Q_LOGGING_CATEGORY(lcChart, "murrin.home.chart")

ChartRender::ChartRender(QQuickItem *parent) : QQuickItem(parent)
{
}

void ChartRender::setRecord(const QVariantMap &record)
{
    if (m_record == record)
        return;
    m_record = record;
    emit recordChanged();
}

QString ChartRender::slotName(int slot) const
{
    return slot >= 0 && slot < cells() ? chart::prefix(slot) : QString();
}

QString ChartRender::pictureKey(int slot) const
{
    return slot >= 0 && slot < cells() ? chart::pictureKey(slot) : QString();
}

void ChartRender::cellTap(const QString &slot)
{
    const int index = chart::slotOf(slot);
    // Rejects unknown names and also slots this row lacks, such as the third in a row of two.
    if (index < 0 || index >= cells()) {
        qCWarning(lcChart) << "no cell" << slot << "in this row";
        return;
    }
    qCDebug(lcChart) << "cell" << slot << "tapped in mode" << Config::self()->playModel();
    CustomSoundEffect::getInstance()->playSound();
    const quint32 n = m_record.value(chart::numKey(slot)).toUInt();
    // Returns before learnNum is set, so a special row leaves the last chosen letter alone.
    if (tapSpecialRow())
        return;
    Config *config = Config::self();
    config->setLearnNum(n);
    const QString mode = config->playModel();
    if (mode == QLatin1String("learn")) {
        config->setLocalClassStr(m_record.value(chart::classNumberKey(slot)).toString());
        // The key is missing for cells numbered beyond the id table, which makes this value
        // invalid.
        const QVariant lessonId = m_record.value(chart::classKey(slot));
        if (!lessonId.isValid()) {
            // Cells past the lesson-id table have no lesson to fetch.
            qCWarning(lcChart) << "cell" << n << "has no lesson id";
            return;
        }
        DownLoad::getInstance()->startDownLoad(lessonId.toString());
    } else if (mode == QLatin1String("video")) {
        // The address is set first, so it is in place when the panel shows.
        config->setVideoUrl(m_record.value(chart::videoKey(slot)).toString());
        config->setVideoVisible(true);
    } else if (mode == QLatin1String("write")) {
        config->setWriteVisible(true);
    }
}

bool OneRender::tapSpecialRow()
{
    const QVariantMap r = record();
    // A missing key reads as empty, so ordinary letter rows go on to the mode's action.
    if (r.value(chart::DESCRIBE).toString().isEmpty())
        return false;
    Config::self()->setVideoUrl(r.value(chart::VIDEO_URL).toString());
    Config::self()->setVideoVisible(true);
    return true;
}
