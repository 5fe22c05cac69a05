#pragma once

#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <functional>
#include <memory>

class SoundPlayback;

// One entry of a listener list: the handler to register for the event named by type.
struct Mp3Listener {
    QString type;
    std::function<void()> addFunction;
};

// A listener list handed in with a play request. The player compares lists by identity: handing
// the same list object again keeps its handlers, any other list (or none) replaces them.
using Mp3ListenerList = std::shared_ptr<const QList<Mp3Listener>>;

inline Mp3ListenerList makeMp3Listeners(QList<Mp3Listener> entries)
{
    return std::make_shared<const QList<Mp3Listener>>(std::move(entries));
}

// What the foreground and the background player share: one sound at a time, the newest request
// wins, a mute switch, listener lists, progress ticks while someone listens for them.
class Mp3Player : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString mp3Url READ mp3Url NOTIFY mp3UrlChanged)
    Q_PROPERTY(bool mp3IsStop READ mp3IsStop WRITE setMp3IsStop NOTIFY mp3IsStopChanged)
    Q_PROPERTY(double mp3ProgressRate READ mp3ProgressRate NOTIFY mp3ProgressRateChanged)
    Q_PROPERTY(QString loadErrorText READ loadErrorText NOTIFY loadError)
public:
    static constexpr const char *MP3_PROGRESS = "mp3Progress";
    static constexpr const char *MP3_PLAY_FINISH = "mp3PlayFinsih";
    static constexpr const char *MP3_LOAD_ERROR = "loadError";
    // The text every failed load reports.
    static QString loadErrorMessage();

    ~Mp3Player() override;

    QString mp3Url() const { return m_mp3Url; }
    bool mp3IsStop() const { return m_mp3IsStop; }
    void setMp3IsStop(bool stop);
    double mp3ProgressRate() const { return m_mp3ProgressRate; }
    QString loadErrorText() const { return m_loadErrorText; }

    // Replaces the current sound by the one at address (a packaged path or a full address).
    Q_INVOKABLE void playMp3(const QString &address);
    void playMp3(const QString &address, Mp3ListenerList listeners);
    // Stops playback at once, without an event; a sound still loading starts when loaded.
    Q_INVOKABLE void stopMp3Sound();
    // Stops and forgets the current sound; a load in progress never starts.
    Q_INVOKABLE void cleanMp3();
    // Toggles the mute switch and requests the last address again.
    Q_INVOKABLE void controlMp3();

    // Test view: true while the progress tick runs.
    bool progressTicking() const { return m_tick.isActive(); }
    bool progressIsOpen() const { return m_progressIsOpen; }
    // Test view: no sound, loading, playing, or a loaded sound that stopped or ended; plays of the
    // current sound completed.
    enum class State { Idle, Loading, Playing, Stopped };
    State state() const { return m_state; }
    int playsDone() const { return m_playsDone; }
    // Test view: how the current sound is made: a decoded clip straight into a sink, or the
    // media pipeline.
    enum class Route { None, Clip, Media };
    Route route() const { return m_route; }

signals:
    void mp3Progress();
    void mp3PlayFinsih();
    void loadError(const QString &text);
    void mp3UrlChanged();
    void mp3IsStopChanged();
    void mp3ProgressRateChanged();

protected:
    // How the sounds are made: all through the media pipeline, or short local ones from their
    // decoded samples (tap sounds), whole or from their first sound to their last (the silence a
    // file carries at either end is not played).
    enum class Making { ThroughMedia, ShortOnesDecoded, ShortOnesHeardPart };
    // Plays each sound `loops` times.
    Mp3Player(int loops, QObject *parent = nullptr, Making making = Making::ThroughMedia);
    // Where the background player creates its volume setting and applies its volume.
    virtual void requestStarted() {}
    virtual void soundCleaned() {}
    virtual void beforeStart(SoundPlayback *sound) { Q_UNUSED(sound) }
    // How long a decoded sound waits before it starts (the media pipeline's own start is later).
    virtual int startDelayMs() const { return 0; }
    SoundPlayback *currentSound() const { return m_sound; }

    void connectNotify(const QMetaMethod &signal) override;
    void disconnectNotify(const QMetaMethod &signal) override;

private:
    void load(bool throughMedia = false);
    void dropSound();
    void swapListeners(const Mp3ListenerList &listeners);
    void onLoaded();
    void onEnded();
    void onUnsuitable();
    void onError(const QString &detail);
    void startPlayback();
    void tick();
    void finish();
    void stopTick();

    const int m_loops;
    const Making m_making;
    QString m_mp3Url;
    bool m_mp3IsStop = false;
    double m_mp3ProgressRate = 0;
    QString m_loadErrorText;
    bool m_progressIsOpen = false;
    Mp3ListenerList m_addArray;
    QList<QMetaObject::Connection> m_addConnections;
    // The current sound; absent while idle.
    SoundPlayback *m_sound = nullptr;
    Route m_route = Route::None;
    State m_state = State::Idle;
    // While playing: a fresh load is on its way (the next play of a repeated sound, or the media
    // pipeline taking over a sound) and starts when loaded.
    bool m_restarting = false;
    int m_playsDone = 0;
    QTimer m_tick;
    // Holds back the start of a decoded sound by startDelayMs().
    QTimer m_start;
};
