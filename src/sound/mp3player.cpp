#include "mp3player.h"

#include <QAudioOutput>
#include <QDebug>
#include <QMediaPlayer>
#include <QMetaMethod>

#include "assets.h"

// About one tick per displayed frame.
static constexpr int TICK_MS = 16;

QString Mp3Player::loadErrorMessage()
{
    return QStringLiteral("MP3加载失败，检查路径是否正确或网络是否正常！！");
}

Mp3Player::Mp3Player(int loops, QObject *parent) : QObject(parent), m_loops(loops)
{
    m_tick.setInterval(TICK_MS);
    m_tick.setTimerType(Qt::PreciseTimer);
    connect(&m_tick, &QTimer::timeout, this, &Mp3Player::tick);
}

Mp3Player::~Mp3Player()
{
    cleanMp3();
}

void Mp3Player::setMp3IsStop(bool stop)
{
    if (stop == m_mp3IsStop)
        return;
    m_mp3IsStop = stop;
    emit mp3IsStopChanged();
}

QAudioOutput *Mp3Player::currentOutput() const
{
    return m_output;
}

void Mp3Player::playMp3(const QString &address)
{
    playMp3(address, nullptr);
}

void Mp3Player::playMp3(const QString &address, Mp3ListenerList listeners)
{
    cleanMp3();
    if (m_mp3Url != address) {
        m_mp3Url = address;
        emit mp3UrlChanged();
    }
    if (m_mp3IsStop)
        return;
    if (listeners != m_addArray)
        swapListeners(listeners);
    requestStarted();
    m_state = State::Loading;
    load();
}

void Mp3Player::load()
{
    m_player = new QMediaPlayer(this);
    m_output = new QAudioOutput(m_player);
    m_player->setAudioOutput(m_output);
    connect(m_player, &QMediaPlayer::mediaStatusChanged, this,
            [this](QMediaPlayer::MediaStatus status) { onStatusChanged(status); });
    connect(m_player, &QMediaPlayer::errorOccurred, this,
            [this](QMediaPlayer::Error, const QString &detail) { onError(detail); });
    m_player->setSource(platform::Assets::resolve(m_mp3Url));
}

void Mp3Player::dropPlayer()
{
    if (!m_player)
        return;
    // Disconnected first: a load that completes later starts nothing.
    m_player->disconnect(this);
    m_player->stop();
    m_player->deleteLater();
    m_player = nullptr;
    m_output = nullptr;
}

void Mp3Player::stopMp3Sound()
{
    if (m_state != State::Playing)
        return;
    m_state = State::Stopped;
    m_repeating = false;
    m_player->stop();
    stopTick();
}

void Mp3Player::cleanMp3()
{
    stopTick();
    dropPlayer();
    m_repeating = false;
    m_state = State::Idle;
    soundCleaned();
}

void Mp3Player::controlMp3()
{
    setMp3IsStop(!m_mp3IsStop);
    playMp3(m_mp3Url, m_addArray);
}

void Mp3Player::swapListeners(const Mp3ListenerList &listeners)
{
    const auto old = std::exchange(m_addConnections, {});
    for (const QMetaObject::Connection &c : old)
        disconnect(c);
    m_addArray = listeners;
    if (!listeners)
        return;
    for (const Mp3Listener &entry : *listeners) {
        if (!entry.addFunction)
            continue;
        QMetaObject::Connection c;
        if (entry.type == QLatin1String(MP3_PROGRESS))
            c = connect(this, &Mp3Player::mp3Progress, this, entry.addFunction);
        else if (entry.type == QLatin1String(MP3_PLAY_FINISH))
            c = connect(this, &Mp3Player::mp3PlayFinsih, this, entry.addFunction);
        else if (entry.type == QLatin1String(MP3_LOAD_ERROR))
            c = connect(this, &Mp3Player::loadError, this, entry.addFunction);
        if (c)
            m_addConnections.append(c);
    }
}

void Mp3Player::onStatusChanged(int status)
{
    switch (status) {
    case QMediaPlayer::LoadedMedia:
        if (m_state == State::Loading) {
            startPlayback();
        } else if (m_state == State::Playing && m_repeating) {
            m_repeating = false;
            beforeStart(m_output);
            m_player->play();
        }
        break;
    case QMediaPlayer::EndOfMedia:
        if (m_state != State::Playing || m_repeating)
            break;
        if (++m_playsDone < m_loops) {
            // Each repeat plays from a fresh load: restarting an ended pipeline in place is
            // sometimes silent with this media backend.
            m_repeating = true;
            dropPlayer();
            load();
        } else {
            finish();
        }
        break;
    case QMediaPlayer::InvalidMedia:
        onError(QStringLiteral("invalid media"));
        break;
    default:
        break;
    }
}

void Mp3Player::startPlayback()
{
    m_state = State::Playing;
    m_playsDone = 0;
    beforeStart(m_output);
    m_player->setPosition(0);
    m_player->play();
    if (m_progressIsOpen && !m_tick.isActive())
        m_tick.start();
}

void Mp3Player::onError(const QString &detail)
{
    if (!m_player)
        return;
    qWarning().noquote() << loadErrorMessage() << m_mp3Url << detail;
    cleanMp3();
    m_loadErrorText = loadErrorMessage();
    emit loadError(m_loadErrorText);
}

void Mp3Player::tick()
{
    if (!m_player)
        return stopTick();
    const qint64 length = m_player->duration();
    double rate = length > 0 ? double(m_player->position()) / double(length) : 0.0;
    if (rate >= 1) {
        rate = 1;
        stopTick();
    }
    if (rate != m_mp3ProgressRate) {
        m_mp3ProgressRate = rate;
        emit mp3ProgressRateChanged();
    }
    emit mp3Progress();
}

void Mp3Player::finish()
{
    m_state = State::Stopped;
    // The sound has played to its end: a running progress report ends at exactly 1.
    if (m_tick.isActive()) {
        stopTick();
        m_mp3ProgressRate = 1;
        emit mp3ProgressRateChanged();
        emit mp3Progress();
    }
    emit mp3PlayFinsih();
}

void Mp3Player::stopTick()
{
    m_tick.stop();
}

void Mp3Player::connectNotify(const QMetaMethod &signal)
{
    if (signal == QMetaMethod::fromSignal(&Mp3Player::mp3Progress))
        m_progressIsOpen = true;
}

void Mp3Player::disconnectNotify(const QMetaMethod &signal)
{
    if (!signal.isValid() || signal == QMetaMethod::fromSignal(&Mp3Player::mp3Progress)) {
        m_progressIsOpen = false;
        stopTick();
    }
}
