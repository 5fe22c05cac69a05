#pragma once

#include <QDateTime>
#include <QHash>
#include <QObject>
#include <QStringList>
#include <QTimer>
#include <memory>

#include "pcmclip.h"
#include "singleinstance.h"

class QAudioDecoder;

// Short local sounds decoded once to PCM, so that they play with no media pipeline to build.
// Requests are decoded first, files to warm up after them, one at a time; answers come later, on
// the UI thread, as ready / failed / unsuitable of the file asked for.
class SoundClips : public QObject {
    Q_OBJECT
public:
    using Clip = std::shared_ptr<const PcmClip>;

    // The longest sound kept as PCM, and the largest file decoded for it; longer sounds are left
    // to the media player.
    static constexpr qint64 MAX_DURATION_MS = 10000;
    static constexpr qint64 MAX_FILE_BYTES = 512 * 1024;
    // However the decoder behaves, a decode is given up after this long.
    static constexpr int DECODE_TIMEOUT_MS = 10000;
    // The app's own short sounds stay decoded once they are. Other sounds' clips (a lesson's lines)
    // are kept up to this much, about two lessons; the ones used longest ago go first, so that a
    // long session does not keep every lesson it opened.
    static constexpr qint64 MAX_KEPT_BYTES = 4 * 1024 * 1024;

    explicit SoundClips(murrin::Single<SoundClips>);
    ~SoundClips() override;
    static SoundClips *getInstance() { return murrin::SingleInstance<SoundClips>::get(); }

    // The format every clip is decoded to.
    static QAudioFormat format();
    // The local file an address names (a packaged path, a device path or a file: URL); empty for
    // an address of the network.
    static QString localFile(const QString &address);
    // The packaged short sounds: the letters' names and the game's cues.
    static QStringList packagedSounds();

    // The file's clip if it is decoded and the file has not changed since; else null.
    Clip find(const QString &file) const;
    // True when the file is known to be too long for a clip.
    bool isUnsuitable(const QString &file) const;
    // Decodes the file unless its clip is there; answered later by one of the signals below.
    void request(const QString &file);
    // Decodes these files in the background, after every request.
    void warmUp(const QStringList &files);

signals:
    void ready(const QString &file);
    void failed(const QString &file, const QString &detail);
    void unsuitable(const QString &file);

private:
    struct Stamp {
        qint64 size = -1;
        QDateTime modified;
        bool operator==(const Stamp &) const = default;
    };
    static Stamp stampOf(const QString &file);
    void schedule();
    void next();
    void decode(const QString &file, const Stamp &stamp);
    void finishDecode();
    void abandon(const QString &why, bool tooLong);
    void dropDecoder();
    // Ends a decode under way with the application: its pipeline must not go on loading plugins
    // while the process exits.
    static void endWithTheApplication();
    void keep(const QString &file, const Stamp &stamp, Clip clip);
    static bool isPackaged(const QString &file);

    QHash<QString, std::pair<Stamp, Clip>> m_clips;
    // Files of m_clips other than the packaged ones, least recently used first, and their bytes.
    mutable QStringList m_used;
    qint64 m_keptBytes = 0;
    QHash<QString, Stamp> m_unsuitable;
    QStringList m_requested;
    QStringList m_background;
    QAudioDecoder *m_decoder = nullptr;
    QString m_decoding;
    Stamp m_decodingStamp;
    QByteArray m_pcm;
    QTimer m_timeout;
    bool m_scheduled = false;
};
