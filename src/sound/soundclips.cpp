/*
 * Decodes short local files to PCM in memory, one at a time, and remembers which are too long for
 * it. request and warmUp fill two queues, schedule posts next to the event loop, and next works
 * through them until a decode has to start. That decode ends in finishDecode or abandon, which
 * free the decoder, emit the answer and schedule the rest. A non-null m_decoder marks the whole
 * object as busy.
 */
#include "soundclips.h"

#include <QAudioBuffer>
#include <QAudioDecoder>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

#include "assets.h"
#include "breadcrumbs.h"

// The packaged folders of short sounds.
static const char *const SHORT_SOUND_FOLDERS[] = {"Asset/Music", "views/Game/Music"};

// The static runs the registration once per process, however many instances are made. A timeout
// counts as a failure and not as too long, so the file can be requested again.
SoundClips::SoundClips(murrin::Single<SoundClips>)
{
    static const bool hooked = [] {
        qAddPostRoutine(&SoundClips::endWithTheApplication);
        return true;
    }();
    Q_UNUSED(hooked);
    m_timeout.setSingleShot(true);
    connect(&m_timeout, &QTimer::timeout, this,
            [this] { abandon(QStringLiteral("decoding took too long"), false); });
}

SoundClips::~SoundClips()
{
    dropDecoder();
}

// One fixed format lets the length limit be checked as a byte count: 44100 frames of 2 bytes are
// 88200 bytes a second.
QAudioFormat SoundClips::format()
{
    QAudioFormat f;
    f.setSampleFormat(QAudioFormat::Int16);
    f.setSampleRate(44100);
    f.setChannelCount(1);
    return f;
}

QString SoundClips::localFile(const QString &address)
{
    const QUrl url = platform::Assets::resolve(address);
    return url.isLocalFile() ? QFileInfo(url.toLocalFile()).absoluteFilePath() : QString();
}

QStringList SoundClips::packagedSounds()
{
    QStringList files;
    for (const char *folder : SHORT_SOUND_FOLDERS) {
        const QDir dir(platform::Assets::path(QString::fromLatin1(folder)));
        for (const QFileInfo &f : dir.entryInfoList({QStringLiteral("*.mp3")}, QDir::Files, QDir::Name)) {
            if (f.size() <= MAX_FILE_BYTES)
                files.append(f.absoluteFilePath());
        }
    }
    return files;
}

// A missing file gets the default size of -1, which next tests for and which equals no existing
// file's stamp.
SoundClips::Stamp SoundClips::stampOf(const QString &file)
{
    const QFileInfo info(file);
    if (!info.isFile())
        return {};
    return {info.size(), info.lastModified()};
}

SoundClips::Clip SoundClips::find(const QString &file) const
{
    const auto it = m_clips.constFind(file);
    if (it == m_clips.constEnd() || it->first != stampOf(file))
        return nullptr;
    // Only clips that are not packaged stand in m_used, so removeOne fails for the packaged ones
    // and they stay out of the eviction order. A hit moves the file to the recently used end.
    if (m_used.removeOne(file))
        m_used.append(file);
    return it->second;
}

// The stamp is compared too, so a file replaced since then gets another try.
bool SoundClips::isUnsuitable(const QString &file) const
{
    const auto it = m_unsuitable.constFind(file);
    return it != m_unsuitable.constEnd() && *it == stampOf(file);
}

void SoundClips::request(const QString &file)
{
    // A file waiting for warm-up moves up to the requests and is not queued twice.
    m_background.removeAll(file);
    // The decode under way answers for it.
    if (file == m_decoding)
        return;
    if (!m_requested.contains(file))
        m_requested.append(file);
    schedule();
}

void SoundClips::warmUp(const QStringList &files)
{
    for (const QString &file : files) {
        if (!m_requested.contains(file) && !m_background.contains(file))
            m_background.append(file);
    }
    schedule();
}

// Several requests in a row share one posted call. While a decoder runs nothing is posted, because
// finishDecode and abandon call this again.
void SoundClips::schedule()
{
    // Answers never come inside the call that asked.
    if (m_scheduled || m_decoder)
        return;
    m_scheduled = true;
    QTimer::singleShot(0, this, [this] {
        m_scheduled = false;
        next();
    });
}

// Files that need no decoding are settled within the loop, which stops once decode has set
// m_decoder. Only requested files get an answer here; warm-ups are passed over silently.
void SoundClips::next()
{
    while (!m_decoder && (!m_requested.isEmpty() || !m_background.isEmpty())) {
        const bool asked = !m_requested.isEmpty();
        const QString file = asked ? m_requested.takeFirst() : m_background.takeFirst();
        const Stamp stamp = stampOf(file);
        if (stamp.size < 0) {
            if (asked)
                emit failed(file, QStringLiteral("no such file"));
        } else if (find(file)) {
            if (asked)
                emit ready(file);
        } else if (isUnsuitable(file) || stamp.size > MAX_FILE_BYTES) {
            // Records files over the size limit as well, so that isUnsuitable knows them from now
            // on.
            m_unsuitable.insert(file, stamp);
            if (asked)
                emit unsuitable(file);
        } else {
            decode(file, stamp);
        }
    }
}

void SoundClips::decode(const QString &file, const Stamp &stamp)
{
    const platform::breadcrumbs::Scope crumb("sound: starting a clip decoder");
    m_decoding = file;
    m_decodingStamp = stamp;
    m_pcm.clear();
    m_decoder = new QAudioDecoder(this);
    m_decoder->setAudioFormat(format());
    connect(m_decoder, &QAudioDecoder::bufferReady, this, [this] {
        const QAudioBuffer buffer = m_decoder->read();
        if (!buffer.isValid())
            return;
        // The bytes are appended raw and later labelled with format(), so another layout would
        // play wrongly.
        if (buffer.format() != format())
            return abandon(QStringLiteral("decoded to an unexpected format"), false);
        m_pcm.append(buffer.constData<char>(), buffer.byteCount());
        // bytesForDuration takes microseconds: 10 seconds are 882000 bytes, and one frame more
        // gives the sound up without decoding the rest.
        if (m_pcm.size() > format().bytesForDuration(MAX_DURATION_MS * 1000))
            abandon(QStringLiteral("too long"), true);
    });
    connect(m_decoder, &QAudioDecoder::finished, this, &SoundClips::finishDecode);
    connect(m_decoder, qOverload<QAudioDecoder::Error>(&QAudioDecoder::error), this,
            [this](QAudioDecoder::Error) { abandon(m_decoder->errorString(), false); });
    m_decoder->setSource(QUrl::fromLocalFile(file));
    m_timeout.start(DECODE_TIMEOUT_MS);
    m_decoder->start();
}

void SoundClips::finishDecode()
{
    auto clip = std::make_shared<PcmClip>();
    clip->format = format();
    clip->pcm = std::exchange(m_pcm, {});
    clip->pcm.truncate(clip->pcm.size() - clip->pcm.size() % clip->format.bytesPerFrame());
    if (!clip->isValid())
        return abandon(QStringLiteral("no samples"), false);
    const QString file = m_decoding;
    // The stamp dates from before the decode, so a file rewritten meanwhile does not match in
    // find. The clip is stored and the decoder dropped before ready is emitted, so a receiver can
    // fetch the clip or request more at once.
    keep(file, m_decodingStamp, std::move(clip));
    dropDecoder();
    emit ready(file);
    schedule();
}

// Compares the containing folder itself; files in subfolders do not count as packaged.
bool SoundClips::isPackaged(const QString &file)
{
    const QString folder = QFileInfo(file).absolutePath();
    for (const char *packaged : SHORT_SOUND_FOLDERS) {
        if (folder == QFileInfo(platform::Assets::path(QString::fromLatin1(packaged))).absoluteFilePath())
            return true;
    }
    return false;
}

void SoundClips::keep(const QString &file, const Stamp &stamp, Clip clip)
{
    // Takes a replaced clip's bytes off the total before the new ones are added, if they were
    // counted at all.
    if (const auto old = m_clips.constFind(file); old != m_clips.constEnd() && m_used.removeOne(file))
        m_keptBytes -= old->second->pcm.size();
    const qint64 bytes = clip->pcm.size();
    m_clips.insert(file, {stamp, std::move(clip)});
    if (isPackaged(file))
        return;
    m_keptBytes += bytes;
    m_used.append(file);
    // At 882000 bytes each, four full-length clips fit and a fifth pushes out the oldest. The
    // newest always stays. Whoever still holds an evicted clip keeps its samples alive through the
    // shared pointer.
    while (m_keptBytes > MAX_KEPT_BYTES && m_used.size() > 1) {
        const QString oldest = m_used.takeFirst();
        m_keptBytes -= m_clips.value(oldest).second->pcm.size();
        m_clips.remove(oldest);
    }
}

void SoundClips::abandon(const QString &why, bool tooLong)
{
    if (!m_decoder)
        return;
    // Copied first because dropDecoder clears m_decoding. That must happen before the signal, or a
    // receiver requesting the same file again would be taken to be waiting for this decode.
    const QString file = m_decoding;
    if (tooLong)
        m_unsuitable.insert(file, m_decodingStamp);
    dropDecoder();
    if (tooLong)
        emit unsuitable(file);
    else
        emit failed(file, why);
    schedule();
}

void SoundClips::endWithTheApplication()
{
    SoundClips *clips = murrin::SingleInstance<SoundClips>::existing();
    if (!clips)
        return;
    clips->m_requested.clear();
    clips->m_background.clear();
    if (QAudioDecoder *decoder = std::exchange(clips->m_decoder, nullptr)) {
        // Disconnected first, so that deleting the decoder calls nothing back here.
        decoder->disconnect(clips);
        // At once: no event loop is left to delete it later.
        delete decoder;
    }
}

void SoundClips::dropDecoder()
{
    m_timeout.stop();
    m_pcm.clear();
    m_decoding.clear();
    if (!m_decoder)
        return;
    const platform::breadcrumbs::Scope crumb("sound: stopping a clip decoder");
    // Disconnecting before stop keeps late signals from re-entering. This can run inside one of
    // the decoder's own signals, so the deletion waits for the event loop.
    m_decoder->disconnect(this);
    m_decoder->stop();
    m_decoder->deleteLater();
    m_decoder = nullptr;
}
