#pragma once

#include <QList>
#include <QMetaObject>
#include <QPointer>
#include <QQuickItem>
#include <QSizeF>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <functional>

#include "as_customevent.h"
#include "changesubgroup.h"
#include "classmessagegroup.h"
#include "custommovepicture.h"
#include "downloadhandoff.h"
#include "ibackclean.h"
#include "internal/lessonsequence.h"
#include "popupgroup.h"
#include "subgroup.h"
#include "videogroup.h"

class Mp3Player;

// The learn tab: plays a downloaded lesson as a narrated picture sequence. The current picture
// stands in the carousel; its lines are spoken one after another, 1000 ms apart, each highlighted
// in the subtitle list; after a picture's last line the carousel slides to the next picture. After
// the lesson's last line and 2000 ms it repeats, moves on to the next downloaded lesson, or shows
// the class-over panel, as the side bar's loop switches say. Moves to other lessons go through
// the downloader behind the progress pop-up. The video control stops the lesson and opens the
// current picture's video on the videoUi panel, or, without a network, the network panel; the
// lesson stays stopped until "play". Leaving the tab (cleanAll) closes the video.
//
// The order of the lesson (the cursor, the waits, the line loop, what follows the last line) is a
// LessonSequence; this class passes what happens between it and the parts. The look routes the
// parts' events to the handlers below and binds the parts to this class's state (the play
// button's stop, the control bar's enabled, the picture progress, the panels' visibility). The
// parts this class calls are handed over through the properties below.
class LearnClassView : public QQuickItem, public ICleanAll, private IDownLoadListener {
    Q_OBJECT
    Q_INTERFACES(ICleanAll)
    QML_ELEMENT
    // The carousel (slides, its pictures, whether it moves), the subtitle list (its lines and
    // highlight, shown or hidden), the subtitle-mode selector (shown or hidden), the key panel (its
    // text, shown or hidden) and the progress pop-up (its bar; the back key closes it).
    Q_PROPERTY(customMovePicture *movePictureGroup READ movePictureGroup WRITE setMovePictureGroup NOTIFY
                   partsChanged)
    Q_PROPERTY(SubGroup *subGroup READ subGroup WRITE setSubGroup NOTIFY partsChanged)
    Q_PROPERTY(ChangeSubGroup *controlSub READ controlSub WRITE setControlSub NOTIFY partsChanged)
    Q_PROPERTY(ClassMessageGroup *messageGroup READ messageGroup WRITE setMessageGroup NOTIFY partsChanged)
    Q_PROPERTY(PopUpGroup *popUpProgress READ popUpProgress WRITE setPopUpProgress NOTIFY partsChanged)
    // The class video's panel (a VideoPanel hosted for the lesson). The look makes it, with its
    // media player, once videoWanted holds: when a video is first asked for, not with the tab.
    Q_PROPERTY(VideoGroup *videoUi READ videoUi WRITE setVideoUi NOTIFY partsChanged)
    Q_PROPERTY(bool videoWanted READ videoWanted NOTIFY videoWantedChanged)

    Q_PROPERTY(quint32 allLength READ allLength NOTIFY lessonChanged)
    Q_PROPERTY(quint32 progressNum READ progressNum NOTIFY progressNumChanged)
    Q_PROPERTY(quint32 playDialogueNum READ playDialogueNum NOTIFY playDialogueNumChanged)
    Q_PROPERTY(bool stopBoolean READ stopBoolean NOTIFY stopBooleanChanged)
    Q_PROPERTY(bool isLoop READ isLoop NOTIFY isLoopChanged)
    Q_PROPERTY(quint32 subNum READ subNum NOTIFY subNumChanged)
    Q_PROPERTY(bool isClickVideo READ isClickVideo NOTIFY isClickVideoChanged)
    // The address of the line asked to play last; empty while no line sounds or loads.
    Q_PROPERTY(QString lineUrl READ lineUrl NOTIFY lineUrlChanged)
    // The picture progress bar's fraction: 1 / allLength at the start, then the carousel's.
    Q_PROPERTY(double pictureProgress READ pictureProgress NOTIFY pictureProgressChanged)
    // The control bar takes taps (not while the class-over panel shows).
    Q_PROPERTY(bool controlEnabled READ controlEnabled NOTIFY controlEnabledChanged)

    // Panels and overlays.
    Q_PROPERTY(bool adPngVisible READ adPngVisible NOTIFY adPngVisibleChanged)
    Q_PROPERTY(bool playOverVisible READ playOverVisible NOTIFY playOverVisibleChanged)
    Q_PROPERTY(bool maskVisible READ maskVisible NOTIFY maskVisibleChanged)
    Q_PROPERTY(bool netVisible READ netVisible NOTIFY netVisibleChanged)
    Q_PROPERTY(QString netHint READ netHint NOTIFY isClickVideoChanged)
    Q_PROPERTY(bool popUpVisible READ popUpVisible NOTIFY popUpVisibleChanged)
    // The class video's panel is shown.
    Q_PROPERTY(bool videoVisible READ videoVisible NOTIFY videoVisibleChanged)
    // A modal panel is up (class over, key panel, network panel): nothing beneath takes touches.
    Q_PROPERTY(bool modal READ modal NOTIFY modalChanged)
public:
    static constexpr int START_DELAY_MS = LessonSequence::START_DELAY_MS;
    static constexpr int LINE_GAP_MS = LessonSequence::LINE_GAP_MS;
    static constexpr int CLASS_OVER_MS = LessonSequence::CLASS_OVER_MS;
    // A swipe crosses at least this share of the picture's width, more across than down.
    static constexpr double SWIPE_SHARE = 0.15;

    explicit LearnClassView(QQuickItem *parent = nullptr);
    ~LearnClassView() override;

    // The picture size for a phone area of this size, in logical units.
    static QSizeF pictureSizeFor(const QSizeF &area);
    // The phone area in logical units: Config's screen size, which a device gives in pixels.
    static QSizeF phoneArea();

    customMovePicture *movePictureGroup() const { return m_move; }
    void setMovePictureGroup(customMovePicture *item);
    SubGroup *subGroup() const { return m_sub; }
    void setSubGroup(SubGroup *item);
    ChangeSubGroup *controlSub() const { return m_changeSub; }
    void setControlSub(ChangeSubGroup *item);
    ClassMessageGroup *messageGroup() const { return m_message; }
    void setMessageGroup(ClassMessageGroup *item);
    PopUpGroup *popUpProgress() const { return m_popUp; }
    void setPopUpProgress(PopUpGroup *item);
    VideoGroup *videoUi() const { return m_video; }
    void setVideoUi(VideoGroup *item);
    bool videoWanted() const { return m_videoWanted; }

    quint32 allLength() const { return quint32(m_pvArray.size()); }
    quint32 progressNum() const { return m_sequence.picture(); }
    quint32 playDialogueNum() const { return m_sequence.line(); }
    bool stopBoolean() const { return m_sequence.stopped(); }
    bool isLoop() const { return m_sequence.isLoop(); }
    quint32 subNum() const { return m_subNum; }
    bool isClickVideo() const { return m_isClickVideo; }
    QString lineUrl() const { return m_lineUrl; }
    double pictureProgress() const { return m_pictureProgress; }
    bool controlEnabled() const { return m_controlEnabled; }
    bool adPngVisible() const { return m_adPngVisible; }
    bool playOverVisible() const { return m_playOverVisible; }
    bool maskVisible() const { return m_maskVisible; }
    bool netVisible() const { return m_netVisible; }
    QString netHint() const;
    bool popUpVisible() const { return m_popUpVisible; }
    bool videoVisible() const { return m_video && m_video->isVisible(); }
    bool messageVisible() const;
    bool modal() const;
    // A lesson is loaded (between start and cleanAll).
    bool running() const { return !m_pvArray.isEmpty(); }
    // The lesson being played: its picture records and per picture its line records.
    QVariantList pvArray() const { return m_pvArray; }
    QVariantList msArray() const { return m_msArray; }

    // Plays a lesson from its first picture and line, 1000 ms after this call.
    Q_INVOKABLE void start(const QVariantList &imageUrlArray, const QVariantList &mp3UrlArray);
    // Stops everything and releases the lesson; the loop flag and the subtitle mode stay.
    Q_INVOKABLE void cleanAll() override;
    // Hides the progress pop-up and shows the key panel with its backdrop; nothing while the
    // class-over panel shows.
    Q_INVOKABLE void showMessageEvent();
    Q_INVOKABLE void hideMessage();
    // A finished horizontal drag on the picture, by (dx, dy).
    Q_INVOKABLE void swipe(double dx, double dy);
    // The class-over panel's close picture.
    Q_INVOKABLE void closePlayOver();
    // The network-error panel pressed.
    Q_INVOKABLE void netPressed();
    // The progress pop-up closed: the fetch is cancelled and the tab leaves the screen.
    Q_INVOKABLE void cancelFetch();

    // Events of the parts, routed by the look.
    // The control bar: "play", "pause", "loop", "video", "subBtn".
    Q_INVOKABLE void controlPlay(views::As::CustomEvent *event);
    // The class-over choices: "replay", "next", "previous".
    Q_INVOKABLE void endControlPlay(views::As::CustomEvent *event);
    // The carousel's move has ended at a picture.
    Q_INVOKABLE void moveEnd(views::As::CustomEvent *event);
    // A subtitle line tapped.
    Q_INVOKABLE void subItemClick(views::As::CustomEvent *event);
    // A subtitle mode chosen.
    Q_INVOKABLE void changeSub(views::As::CustomEvent *event);

signals:
    // The tab leaves the lesson screen for the home screen (a cancelled or failed fetch).
    void leaveScreen();
    // Another lesson has arrived and starts.
    void lessonLoaded(const ReadyLesson &lesson);
    // A line is asked to play: picture and line index.
    void playLine(quint32 picture, quint32 line);
    // A line's sound could not be loaded or played (the lesson passes over it): its address.
    void lineSoundBroken(const QString &address);
    void partsChanged();
    void lessonChanged();
    void progressNumChanged();
    void playDialogueNumChanged();
    void stopBooleanChanged();
    void isLoopChanged();
    void subNumChanged();
    void isClickVideoChanged();
    void lineUrlChanged();
    void pictureProgressChanged();
    void controlEnabledChanged();
    void adPngVisibleChanged();
    void playOverVisibleChanged();
    void maskVisibleChanged();
    void netVisibleChanged();
    void popUpVisibleChanged();
    void videoVisibleChanged();
    void videoWantedChanged();
    void modalChanged();

protected:
    void componentComplete() override;

private:
    // The downloader's events while this tab fetches another lesson.
    void loadProgress(double rate) override;
    void netDisconnect() override;
    void loadFinish(const ReadyLesson &lesson) override;
    void onApplicationState(Qt::ApplicationState state);

    QVariantList linesOf(quint32 picture) const;
    void onPlayLine(quint32 picture, quint32 line);
    void onSlideTo(LessonSequence::Slide slide);
    void onClassOver(LessonSequence::Ending ending);
    // The lesson was heard to its end: its count in the store goes up.
    void countHeard();
    void silence();
    void playVideo();
    void fetch(const std::function<void()> &move, bool emptySubtitles);
    void listenToDownloader();
    void stopListening();
    void refillSubtitles(quint32 picture);
    void updateAwake();

    void setLineUrl(QString url);
    void setPictureProgress(double fraction);
    void setControlEnabled(bool enabled);
    void setIsClickVideo(bool v);
    void setAdPngVisible(bool v);
    void setPlayOverVisible(bool v);
    void setMaskVisible(bool v);
    void setNetVisible(bool v);
    void setPopUpVisible(bool v);
    void setMessageVisible(bool v);

    QPointer<customMovePicture> m_move;
    QPointer<SubGroup> m_sub;
    QPointer<ChangeSubGroup> m_changeSub;
    QPointer<ClassMessageGroup> m_message;
    QPointer<PopUpGroup> m_popUp;
    QPointer<VideoGroup> m_video;

    LessonSequence m_sequence;
    QVariantList m_pvArray;
    QVariantList m_msArray;
    quint32 m_subNum = 2;
    bool m_isClickVideo = false;
    QString m_lineUrl;
    double m_pictureProgress = 0;
    bool m_controlEnabled = true;
    bool m_adPngVisible = false;
    bool m_playOverVisible = false;
    bool m_maskVisible = false;
    bool m_netVisible = false;
    bool m_popUpVisible = false;
    bool m_videoWanted = false;
    Mp3Player *m_sound = nullptr;
};
