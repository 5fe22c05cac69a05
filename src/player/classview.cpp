/*
 * Runs a lesson screen with a learn and a record tab, passing the lesson's pictures and lines to
 * the tab that starts. Once the item is complete, learning starts at once or, if a screen ad was
 * accepted, when the ad closes or the guard timer runs out. A tab change cleans the running tab
 * before starting the other, and Back closes what is open before it leaves the screen.
 */
#include "classview.h"

#include "config.h"
#include "customadvertise.h"
#include "notifyingsetter.h"

ClassView::ClassView(QQuickItem *parent) : QQuickItem(parent)
{
    m_adGuard.setSingleShot(true);
    m_adGuard.setInterval(AD_SHOW_GUARD_MS);
    // A coarse timer may end up to 5 % early on a busy machine: the wait is three whole seconds.
    m_adGuard.setTimerType(Qt::PreciseTimer);
    connect(&m_adGuard, &QTimer::timeout, this, [this] {
        // An ad that never came: the lesson begins anyway.
        const int starts = m_learnStarts;
        dropAdListeners();
        // The count keeps a running lesson from being started again: going to the record tab and
        // back while waiting for the ad has already started it.
        if (m_preChoose == TopChooseItemView::LEARN && starts == 0)
            startLearn();
    });
}

ClassView::~ClassView()
{
    dropAdListeners();
}

bool ClassView::hasClick()
{
    return Config::per()->isSet(HAS_CLICK);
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

QString ClassView::titleOf(const QString &classNumber)
{
    bool ok = false;
    const int n = classNumber.toInt(&ok);
    // "3" gives the title with Cc, as 'A' + 2 is C; "0", "27" and text that is no number get the
    // general title.
    if (!ok || n < 1 || n > 26)
        return QStringLiteral("字母课");
    const QChar upper(u'A' + (n - 1));
    return QStringLiteral("字母 ") + upper + upper.toLower();
}

// Parts

MURRIN_PART_SETTER(ClassView, setLearn, m_learn, partsChanged)

void ClassView::setRecord(RecordView *record)
{
    if (m_record == record)
        return;
    m_record = record;
    emit partsChanged();
    // Completes a startRecord() that found no tab; without a pending request the new tab stays
    // idle.
    if (m_record && m_recordPending)
        startRecord();
}

void ClassView::setKeyHint(bool on)
{
    if (m_keyHint == on)
        return;
    m_keyHint = on;
    emit keyHintChanged();
}

// First creation

void ClassView::componentComplete()
{
    QQuickItem::componentComplete();
    firstCreation();
}

void ClassView::firstCreation()
{
    if (!m_isFristCome)
        return;
    if (!hasClick())
        setKeyHint(true);
    CustomAdvertise *ads = CustomAdvertise::getInstance();
    if (ads->showScreenAd()) {
        // One-shot: the first close drops both listeners.
        m_adConnections << connect(ads, &CustomAdvertise::screenShow, this, [this] { m_adGuard.stop(); });
        m_adConnections << connect(ads, &CustomAdvertise::screenClose, this, [this] {
            const int starts = m_learnStarts;
            dropAdListeners();
            if (m_preChoose == TopChooseItemView::LEARN && starts == 0)
                startLearn();
        });
        // The guard covers only the wait for the ad to appear: screenShow stops it, and after that
        // the ad's close begins the lesson.
        m_adGuard.start();
    } else {
        startLearn();
    }
    m_isFristCome = false;
    emit isFristComeChanged();
}

void ClassView::dropAdListeners()
{
    m_adGuard.stop();
    for (const auto &c : std::as_const(m_adConnections))
        disconnect(c);
    m_adConnections.clear();
}

// Tabs

void ClassView::tabChosen(views::As::CustomEvent *event)
{
    const QString name = event->chooseName;
    // The tab already chosen and unknown names are ignored, so a repeated tap does not restart a
    // lesson.
    if (name == m_preChoose || (name != TopChooseItemView::LEARN && name != TopChooseItemView::RECORD))
        return;
    // Has to come before m_preChoose changes, because leaveRunningTab() reads it to tell which tab
    // to clean.
    leaveRunningTab();
    m_preChoose = name;
    emit preChooseChanged();
    chooseWhat(name);
}

void ClassView::leaveRunningTab()
{
    if (m_preChoose == TopChooseItemView::LEARN) {
        setKeyHint(false);
        if (m_learn)
            m_learn->cleanAll();
    } else {
        // A record tab that arrives after the user has left it must not start on its own.
        m_recordPending = false;
        if (m_record)
            m_record->cleanAll();
    }
}

void ClassView::startLearn()
{
    // Counted even when no learn tab is set; the ad handlers look at this number.
    ++m_learnStarts;
    if (m_learn)
        m_learn->start(m_imageUrlArray, m_mp3UrlArray);
}

void ClassView::chooseWhat(const QString &name)
{
    if (name == TopChooseItemView::LEARN) {
        if (!hasClick())
            setKeyHint(true);
        startLearn();
    } else if (name == TopChooseItemView::RECORD) {
        startRecord();
    }
}

void ClassView::startRecord()
{
    if (!m_record) {
        // The look makes the tab now; it starts as soon as it is there.
        m_recordPending = true;
        // Leaving the tab clears only the pending start, not this flag, so the tab is asked for
        // once.
        if (!m_recordWanted) {
            m_recordWanted = true;
            emit recordWantedChanged();
        }
        return;
    }
    m_recordPending = false;
    m_record->start(m_imageUrlArray, m_mp3UrlArray);
}

void ClassView::lessonMoved(const ReadyLesson &lesson)
{
    // The learn tab moved to another lesson: the record tab takes that one too.
    setImageUrlArray(lesson.imageUrlArray);
    setMp3UrlArray(lesson.mp3UrlArray);
    setClassStr(lesson.classStr);
}

// The key panel

void ClassView::keyShowMessage()
{
    if (m_preChoose != TopChooseItemView::LEARN || !m_learn || m_learn->maskVisible())
        return;
    setKeyHint(false);
    // Saved at the first opening of the panel, so that later starts of the learn tab no longer
    // show the hint.
    if (!hasClick()) {
        Config::per()->set(HAS_CLICK, true);
        Config::per()->save();
    }
    m_learn->showMessageEvent();
}

// Back

void ClassView::backClean()
{
    if (m_left)
        return;
    // One press of Back deals with one layer, in this order: fetch pop-up, video, key panel,
    // network notice. The returns keep the screen open for the next press.
    if (m_learn && m_preChoose == TopChooseItemView::LEARN) {
        if (m_learn->popUpVisible()) {
            // The tab cancels the fetch and leaves the screen itself.
            if (PopUpGroup *popUp = m_learn->popUpProgress())
                emit popUp->closePopUp();
            else
                m_learn->cancelFetch();
            return;
        }
        if (m_learn->videoVisible()) {
            // A turned panel turns upright first and stays open.
            m_learn->videoUi()->backEvent();
            return;
        }
        if (m_learn->messageVisible()) {
            m_learn->hideMessage();
            return;
        }
        if (m_learn->netVisible()) {
            m_learn->netPressed();
            return;
        }
    }
    // When closeTopmost() returns false, or there is no record tab yet, Back goes on to leave the
    // screen.
    if (m_record && m_preChoose == TopChooseItemView::RECORD && m_record->closeTopmost())
        return;
    leaveScreen();
}

void ClassView::leaveScreen()
{
    if (m_left)
        return;
    // Set before the cleanup and the signal, so that a call coming back in from either of them
    // returns early and leave is not emitted twice.
    m_left = true;
    leaveRunningTab();
    dropAdListeners();
    emit leave();
}
