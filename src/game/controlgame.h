#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQuickItem>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

#include "gamepair.h"
#include "singleinstance.h"

class PlayGameGroup;
class CustomGameRender;

// The letter-matching game: builds each board, judges every pick, counts right and wrong
// answers, times the game (2 seconds more per wrong answer), composes the result, keeps the best
// time and plays the game's sounds. The game surface and its cells register with it.
class ControlGame : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(int rightNum READ rightNum NOTIFY progressChanged)
    Q_PROPERTY(int wrongNum READ wrongNum NOTIFY progressChanged)
    // Pairs still to find on the board.
    Q_PROPERTY(int pairsLeft READ pairsLeft NOTIFY progressChanged)
    // From the start of a game to its last pair.
    Q_PROPERTY(bool playing READ playing NOTIFY playingChanged)
    // The running time of the game with the penalty so far ("01分05秒"); the final time once over.
    // It stands while something lies over the board (the start panel, a result list, a
    // full-screen ad).
    Q_PROPERTY(QString clockText READ clockText NOTIFY clockTextChanged)
    Q_PROPERTY(bool hasTip READ hasTip NOTIFY hasTipChanged)
    Q_PROPERTY(QString duringTime READ duringTime NOTIFY duringTimeChanged)
public:
    static constexpr int PENALTY_SECONDS = 2;
    static constexpr int BOARD_PAIRS = 18;
    static constexpr int WRONG_FADE_MS = 500;
    static constexpr int RIGHT_FADE_MS = 1000;
    // How long the tip's pair glows (and the no-pair line shows).
    static constexpr int HINT_MS = 2000;
    static inline const QString MUSIC = QStringLiteral("views/Game/Music/6.mp3");
    static inline const QString WRONG_SOUND = QStringLiteral("views/Game/Music/01.mp3");
    static inline const QString RIGHT_SOUND = QStringLiteral("views/Game/Music/2.mp3");
    static inline const QString RECORD_SOUND = QStringLiteral("views/Game/Music/finish.mp3");
    static inline const QString OVER_SOUND = QStringLiteral("views/Game/Music/normal.mp3");
    static inline const QString NO_PAIR_TIP = QStringLiteral("先点一个字母，再点提示");
    static inline const QString TIP_USED = QStringLiteral("游戏过程使用提示功能，不计算成绩");

    explicit ControlGame(murrin::Single<ControlGame>);
    ~ControlGame() override;
    static ControlGame *getInstance() { return murrin::SingleInstance<ControlGame>::get(); }
    static ControlGame *create(QQmlEngine *, QJSEngine *engine)
    {
        return murrin::SingleInstance<ControlGame>::qml(engine);
    }

    // The 26 pairs "A*a" to "Z*z", in letter order, for the whole run.
    GamePairList localAc;
    // The attempt: entry 0 is the game surface, entries 1 and 2 the cells picked, in pick order.
    QList<QPointer<QQuickItem>> childArray;

    // Registers the surface (a new attempt list; the music at half volume) or a picked cell,
    // then judges the pick.
    void addListener(PlayGameGroup *surface);
    void addListener(CustomGameRender *cell);
    // The surface is going away.
    void removeSurface(PlayGameGroup *surface);

    void showRight();
    void showWrong();
    // The tip: both cells of the current pair glow and wiggle for a moment, the letter's name is
    // heard and its line is written beside the board; with no current pair the line says to pick
    // a letter first.
    Q_INVOKABLE void showTip();
    // Starts a new, timed board (after a finished game, once its full-screen ad, if one came, is
    // closed).
    Q_INVOKABLE void continueGame();
    // Ends the game and leaves it.
    Q_INVOKABLE void continueLearn();
    // Stops the running game and resets its state (the pairs' wrong counts stay).
    Q_INVOKABLE void cleanAll();
    Q_INVOKABLE void showWrongList();
    Q_INVOKABLE void showScoreList();

    int rightNum() const { return m_rightNum; }
    int wrongNum() const { return m_wrongNum; }
    int pairsLeft() const;
    bool playing() const { return m_playing; }
    QString clockText() const { return m_clockText; }
    bool hasTip() const { return m_hasTip; }
    QString duringTime() const { return m_duringTime; }
    GamePairPtr partentData() const { return m_partentData; }
    PlayGameGroup *surface() const;

    // The board is covered: the clock stands.
    bool boardCovered() const;

    // Seconds as the game writes them: 307 -> "05分07秒", 3907 -> "65分07秒".
    static QString timeText(quint64 seconds);
    // The game's random source: uniform in [0, 1).
    static double random();
    // Draws an index in [0, size) from a number of the random source.
    static int draw(int size);
    // The game's monotonic clock, in milliseconds.
    static qint64 nowMs();

signals:
    void progressChanged();
    void playingChanged();
    void clockTextChanged();
    void hasTipChanged();
    void duringTimeChanged();
    // A pair was found / the last pair was found (the look celebrates).
    void pairFound();
    void gameFinished();

private:
    void judge();
    // The letter's wrong answers over all games, kept in the store.
    void keepWrongPick(const QString &letter);
    void endGame();
    void cutBack();
    QList<CustomGameRender *> pickedCells() const;
    void setPlaying(bool on);
    void setHasTip(bool on);
    void setClockText(const QString &text);
    void updateClock();
    // Milliseconds of play so far: from the start, less the time the board was covered.
    qint64 playedMs(qint64 now) const;
    void coverChanged();
    // The result of a finished game has been seen and is left: its full-screen ad is asked for
    // now, counted like every other; true when one was requested.
    bool askDueAd();
    void watchAds();
    void adClosed();
    void startMusic();
    void endHint();
    void onApplicationState(Qt::ApplicationState state);

    QPointer<PlayGameGroup> m_surface;
    GamePairPtr m_partentData;
    int m_rightNum = 0;
    int m_wrongNum = 0;
    bool m_hasTip = false;
    bool m_playing = false;
    qint64 m_startMs = 0;
    qint64 m_endMs = 0;
    // Time the board lay covered in this game, and since when it is covered now (-1: it is not).
    qint64 m_coveredMs = 0;
    qint64 m_coveredSince = -1;
    // A finished game's full-screen ad waits for its result to be left; a requested one is not
    // closed yet.
    bool m_adDue = false;
    bool m_adWait = false;
    // The music waits for the full-screen ad to close.
    bool m_musicHeld = false;
    QTimer m_hint;
    QMetaObject::Connection m_boardConnection;
    QMetaObject::Connection m_coverConnection;
    QString m_duringTime;
    QString m_clockText;
    QTimer m_clock;
    // The game music was stopped because the app went to the background.
    bool m_musicPaused = false;
};
