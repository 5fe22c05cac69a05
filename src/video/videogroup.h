#pragma once

#include <QElapsedTimer>
#include <QMediaPlayer>
#include <QMetaObject>
#include <QPointer>
#include <QQuickItem>
#include <QSizeF>
#include <QTimer>
#include <QUrl>
#include <QVideoSink>
#include <QtQml/qqmlregistration.h>

#include "controlvideogroup.h"
#include "videocache.h"
#include "videoopening.h"

class QAudioOutput;

// The video panel: plays one letter video at a time over the screen that hosts it, from the
// app's packaged video folder or from the content server. One QMediaPlayer drives the look's one
// VideoOutput and feeds the control bar; the child pauses and resumes by tapping the picture (or
// the bar), leaves with the back button or the back key, and may turn the screen where it can.
// The panel refuses to open without a network connection, pauses for full-screen ads and keeps
// the screen awake while a video is on.
//
// Hosts create the look, VideoPanel, by type and choose `host` (required):
//
//   VideoGroup.Home    the home screen's panel. It shows itself exactly while Config.videoVisible
//                      is true, plays Config.videoUrl when it opens, and clears
//                      Config.videoVisible when it closes or refuses to open. The host sets no
//                      visibility of its own.
//   VideoGroup.Lesson  the lesson playback's panel. The host shows it (visible = true) and then
//                      calls PlayVideo() with the picture record's "video" name; the panel never
//                      reads or writes Config.videoUrl / Config.videoVisible. The host hides it
//                      with visible = false, or lets backEvent() do it.
//
// Opening (becoming visible) follows the host's rules (VideoOpening): without
// CustomAdvertise::isCanNet the panel shows the alert "网络连接失败！" and stays hidden (visible
// turns false again at once, packaged videos too). Otherwise it opens; with canShowScreen it asks
// for a counted full-screen ad first, which holds the start.
// Closing (becoming hidden, by back, by the host, by the host screen going away, or by
// destruction): playback stops, the source is cleared, the screen may sleep again, and a turned
// screen goes back upright.
//
// Back key: while visible, the host calls backEvent(): a turned panel returns upright (and stays
// open), otherwise the panel closes.
//
// Visibility is the item's own: hiding an ancestor (a tab switched away) closes the panel as well,
// and showing it again opens it afresh with nothing playing. PlayVideo() on a panel that is not
// open does nothing.
//
// The content server's video is fetched whole into the cache (VideoCache, once per run) and played
// from there.
//
// The look (VideoPanel.qml) lays itself out from the panel's size, `landscape` and `videoSize`.
class VideoGroup : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Host host READ host WRITE setHost NOTIFY hostChanged REQUIRED)
    // Opening asks the ad controller for a counted full-screen ad (false unless the host sets it).
    Q_PROPERTY(bool canShowScreen READ canShowScreen WRITE setCanShowScreen NOTIFY canShowScreenChanged)
    // The panel is open: shown after a successful opening.
    Q_PROPERTY(bool opened READ opened NOTIFY openedChanged)
    // The address being played (empty when none): a packaged file or the content server's video.
    Q_PROPERTY(QUrl source READ source NOTIFY sourceChanged)

    // The look's parts: the VideoOutput's sink, and the control bar that the panel passes the
    // position, the total time and its play/stop state (the look routes the bar's events to the
    // panel's bar operations below).
    Q_PROPERTY(QVideoSink *videoSink READ videoSink WRITE setVideoSink NOTIFY videoSinkChanged)
    Q_PROPERTY(
        ControlVideoGroup *controlVideo READ controlVideo WRITE setControlVideo NOTIFY controlVideoChanged)

    // What the look shows: the paused sign (videoStopState), the replay prompt (videorePlayState),
    // the busy sign (busyLoading), and the bar with the back button.
    Q_PROPERTY(bool stopShown READ stopShown NOTIFY picturesChanged)
    Q_PROPERTY(bool replayShown READ replayShown NOTIFY picturesChanged)
    Q_PROPERTY(bool busyShown READ busyShown NOTIFY picturesChanged)
    // The video cannot be played: a picture and a line for the grown-up say so (a sound came
    // with it) instead of an empty black panel.
    Q_PROPERTY(bool failedShown READ failedShown NOTIFY picturesChanged)
    Q_PROPERTY(bool controlsShown READ controlsShown NOTIFY picturesChanged)
    // The video runs (not paused by the child, an ad or the end).
    Q_PROPERTY(bool playing READ playing NOTIFY picturesChanged)

    // Turning: the turn button shows only where the screen can turn; hasTurn while turned by it;
    // landscape once the screen has turned (the layout follows).
    Q_PROPERTY(bool canTurn READ canTurn CONSTANT)
    Q_PROPERTY(bool hasTurn READ hasTurn NOTIFY hasTurnChanged)
    Q_PROPERTY(bool landscape READ landscape NOTIFY landscapeChanged)
    // The picture's size as the video gives it (480 x 360 until the first frame says otherwise).
    Q_PROPERTY(QSizeF videoSize READ videoSize NOTIFY videoSizeChanged)
public:
    enum Host { Home = VideoOpening::Home, Lesson = VideoOpening::Lesson };
    Q_ENUM(Host)

    static constexpr int PROGRESS_MS = 500;
    // Heard when a video cannot be played: the gentle sound of a try that did not work.
    static constexpr const char *FAILED_SOUND = "Asset/Sound/strokeWrong.mp3";
    static constexpr int HIDE_CONTROLS_MS = 3000;

    explicit VideoGroup(QQuickItem *parent = nullptr);
    ~VideoGroup() override;

    // The address rule: fewer than 6 characters name a packaged video ("A.flv" plays
    // "Asset/Video/A.flv"); anything longer plays the content server's "murrin/ABC.flv".
    static QUrl addressOf(const QString &address);

    // Chooses the source from the address and starts playing; a video already playing is
    // replaced. Keeps the screen awake. Does nothing while the panel is not open.
    Q_INVOKABLE void PlayVideo(const QString &address);
    // The back action (back button, back key).
    Q_INVOKABLE void backEvent();

    // The control bar's events: its play/stop area was tapped (the bar has switched its own state
    // already), its turn button, its slider let go, its time reading the total, a finger down on
    // the bar and lifted.
    Q_INVOKABLE void barToggled();
    Q_INVOKABLE void barTurnTapped();
    Q_INVOKABLE void barSlideEnded();
    Q_INVOKABLE void barEnded();
    Q_INVOKABLE void barPressed();
    Q_INVOKABLE void barReleased();

    // The look's touches.
    Q_INVOKABLE void surfaceTapped();
    Q_INVOKABLE void stopStateTapped();
    Q_INVOKABLE void replayTapped();
    Q_INVOKABLE void backTapped();

    Host host() const { return Host(m_rules.host()); }
    void setHost(Host host);
    bool canShowScreen() const { return m_rules.canShowScreen(); }
    void setCanShowScreen(bool on);
    bool opened() const { return m_rules.isOpen(); }
    QUrl source() const { return m_url; }
    QVideoSink *videoSink() const { return m_sink; }
    void setVideoSink(QVideoSink *sink);
    ControlVideoGroup *controlVideo() const { return m_bar; }
    void setControlVideo(ControlVideoGroup *bar);
    bool stopShown() const { return m_userPaused; }
    bool replayShown() const { return m_ended; }
    bool busyShown() const { return m_busy; }
    bool failedShown() const { return opened() && m_failed; }
    bool controlsShown() const { return m_controlsShown; }
    bool playing() const { return wantsToRun(); }
    bool canTurn() const;
    bool hasTurn() const { return m_hasTurn; }
    bool landscape() const { return m_landscape; }
    QSizeF videoSize() const { return m_videoSize; }

    QMediaPlayer *player() const { return m_player; }

signals:
    void hostChanged();
    void canShowScreenChanged();
    void openedChanged();
    void sourceChanged();
    void videoSinkChanged();
    void controlVideoChanged();
    void picturesChanged();
    void hasTurnChanged();
    void landscapeChanged();
    void videoSizeChanged();

protected:
    void componentComplete() override;
    void itemChange(ItemChange change, const ItemChangeData &value) override;

private:
    void open();
    void close();
    void release();
    void apply();
    bool wantsToRun() const;
    void tick();
    void showEnd();
    void replay();
    void resume();
    void pauseByChild();
    void seekTo(double seconds);
    void feedBar(int seconds);
    void onDuration(qint64 ms);
    void onStatus(QMediaPlayer::MediaStatus status);
    void turn(bool toLandscape);
    void onTurned();
    void showControls(bool on);
    void load(const QUrl &file);
    void fetchServerVideo();
    void setBusy(bool on);
    void fail();
    void setHasTurn(bool on);
    void click();

    QMediaPlayer *m_player = nullptr;
    QAudioOutput *m_audio = nullptr;
    QPointer<QVideoSink> m_sink;
    QPointer<ControlVideoGroup> m_bar;
    QTimer m_progress;
    QTimer m_hideControls;
    VideoOpening m_rules;
    VideoCache m_cache;

    bool m_inOpening = false;
    QUrl m_url;
    bool m_userPaused = false; // videoStopState
    bool m_ended = false;      // videorePlayState
    bool m_failed = false;     // the source cannot be played: failedShown
    bool m_busy = false;
    bool m_controlsShown = true;
    bool m_hasTurn = false;
    bool m_turnAsked = false;
    bool m_landscape = false;
    bool m_awake = false;
    qint64 m_durationMs = 0;
    qint64 m_lastPositionMs = -1;
    QSizeF m_videoSize{480, 360};
};
