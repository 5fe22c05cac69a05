#pragma once

#include <QList>
#include <QMetaObject>
#include <QPointer>
#include <QQuickItem>
#include <QTimer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include "as_customevent.h"
#include "ibackclean.h"
#include "learnclassview.h"
#include "readylesson.h"
#include "recordview.h"
#include "topchooseitemview.h"

// The lesson screen, pushed by the home screen when a lesson is ready and created anew for every
// lesson. It holds the top bar, the learn / record tab switch, the two tabs and a side bar; it
// decides which tab runs, starts the lesson (after a full-screen ad when the ad controller shows
// one on the screen's first creation), runs the key hint until the key panel has been opened
// once, and answers the back key: the learn tab's pop-up, then its video, then the key panel,
// then the network panel, then the record tab's own panels, and otherwise it leaves.
class ClassView : public QQuickItem, public IBackClean, public ICleanAll {
    Q_OBJECT
    Q_INTERFACES(IBackClean ICleanAll)
    QML_ELEMENT
    // The lesson, as the downloader holds it when the screen is pushed; a move to another
    // lesson in the learn tab brings the new one.
    Q_PROPERTY(QVariantList imageUrlArray READ imageUrlArray WRITE setImageUrlArray NOTIFY lessonChanged)
    Q_PROPERTY(QVariantList mp3UrlArray READ mp3UrlArray WRITE setMp3UrlArray NOTIFY lessonChanged)
    // The lesson's class number, "01" to "26".
    Q_PROPERTY(QString classStr READ classStr WRITE setClassStr NOTIFY lessonChanged)
    Q_PROPERTY(QString title READ title NOTIFY lessonChanged)

    // The two tabs, which this screen starts, releases and asks in the back chain. The look
    // routes the top bar, the tab switch and the tabs' events to the operations below, binds the
    // tab switch's lock to the learn tab's mask and the record tab's class to classStr, and has
    // the side bar drop its listeners when the screen leaves.
    Q_PROPERTY(LearnClassView *learn READ learn WRITE setLearn NOTIFY partsChanged)
    Q_PROPERTY(RecordView *record READ record WRITE setRecord NOTIFY partsChanged)

    // The record tab is wanted: the look makes it when it is first chosen (not with the screen)
    // and keeps it.
    Q_PROPERTY(bool recordWanted READ recordWanted NOTIFY recordWantedChanged)
    // The running tab: "learn" or "record".
    Q_PROPERTY(QString preChoose READ preChoose NOTIFY preChooseChanged)
    // The key hint runs (the look fades the key button while it does).
    Q_PROPERTY(bool keyHint READ keyHint NOTIFY keyHintChanged)
    Q_PROPERTY(bool isFristCome READ isFristCome NOTIFY isFristComeChanged)
public:
    // The full-screen ad asked for on entry must show within this time, or the lesson starts.
    static constexpr int AD_SHOW_GUARD_MS = 3000;
    static inline const QString HAS_CLICK = QStringLiteral("hasClick");

    explicit ClassView(QQuickItem *parent = nullptr);
    ~ClassView() override;

    // Also the top bar's back button.
    Q_INVOKABLE void backClean() override;
    // Releases nothing at screen level: the tabs are released when left.
    void cleanAll() override {}
    // Starts a tab: "learn" or "record".
    Q_INVOKABLE void chooseWhat(const QString &name);
    // The key button: opens the class's key panel and ends the key hint for good.
    Q_INVOKABLE void keyShowMessage();
    // The tab switch's "topChoose": leaves the running tab and starts the chosen one.
    Q_INVOKABLE void tabChosen(views::As::CustomEvent *event);
    // The learn tab left the lesson (a cancelled or failed fetch): so does the screen.
    Q_INVOKABLE void leaveScreen();
    // The learn tab moved to another lesson: the screen, and with it the record tab, takes it.
    Q_INVOKABLE void lessonMoved(const ReadyLesson &lesson);

    QVariantList imageUrlArray() const { return m_imageUrlArray; }
    void setImageUrlArray(const QVariantList &pictures);
    QVariantList mp3UrlArray() const { return m_mp3UrlArray; }
    void setMp3UrlArray(const QVariantList &lines);
    QString classStr() const { return m_classStr; }
    void setClassStr(const QString &classStr);
    QString title() const { return titleOf(m_classStr); }

    LearnClassView *learn() const { return m_learn; }
    void setLearn(LearnClassView *learn);
    RecordView *record() const { return m_record; }
    void setRecord(RecordView *record);

    bool recordWanted() const { return m_recordWanted; }
    QString preChoose() const { return m_preChoose; }
    bool keyHint() const { return m_keyHint; }
    bool isFristCome() const { return m_isFristCome; }
    // The entry ad's listeners are still waiting.
    bool waitingForAd() const { return !m_adConnections.isEmpty(); }

    // "03" -> "字母 Cc"; a class number outside 01..26 gives a plain caption.
    static QString titleOf(const QString &classNumber);

signals:
    // The screen leaves: the look has the side bar drop its listeners and pops the screen.
    void leave();
    void lessonChanged();
    void partsChanged();
    void recordWantedChanged();
    void preChooseChanged();
    void keyHintChanged();
    void isFristComeChanged();

protected:
    void componentComplete() override;

private:
    void firstCreation();
    void leaveRunningTab();
    void startLearn();
    void startRecord();
    void dropAdListeners();
    void setKeyHint(bool on);
    static bool hasClick();

    QVariantList m_imageUrlArray;
    QVariantList m_mp3UrlArray;
    QString m_classStr;
    QPointer<LearnClassView> m_learn;
    QPointer<RecordView> m_record;
    QString m_preChoose = TopChooseItemView::LEARN;
    bool m_recordWanted = false;
    // The record tab was chosen before the look had made it: it starts when it comes.
    bool m_recordPending = false;
    bool m_keyHint = false;
    bool m_isFristCome = true;
    bool m_left = false;
    // How often this screen has started the learn tab.
    int m_learnStarts = 0;
    QList<QMetaObject::Connection> m_adConnections;
    QTimer m_adGuard;
};
