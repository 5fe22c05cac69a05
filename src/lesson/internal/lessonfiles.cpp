#include "lessonfiles.h"

#include <QLoggingCategory>
#include <algorithm>

#include "assets.h"
#include "filekinds.h"
#include "lessonoverrides.h"
#include "network.h"

Q_DECLARE_LOGGING_CATEGORY(lcDownload)

namespace lesson::internal {

LessonFiles::LessonFiles(Owner owner, QObject *parent) : QObject(parent), m_owner(std::move(owner))
{
    // The transfers side by side take the app's connection managers in turn.
    for (std::size_t i = 0; i < m_transfers.size(); ++i)
        m_transfers[i].setLane(int(i % platform::kNetworkLanes));
}

LessonFiles::~LessonFiles()
{
    stop();
}

void LessonFiles::start(const QList<File> &files, const QUrl &redirectBase)
{
    stop();
    m_redirectBase = redirectBase;
    for (const File &file : files)
        m_plan.append({file});
    fetchMore();
}

void LessonFiles::stop()
{
    ++m_generation;
    for (platform::HttpRequest &transfer : m_transfers)
        transfer.abort();
    m_coming = 0;
    // Files not kept go (a whole one is fetched again).
    for (const Planned &entry : std::as_const(m_plan))
        if (entry.writing)
            m_writer.discard(entry.writing);
    m_plan.clear();
    m_nextFetch = 0;
    m_failing = false;
}

qsizetype LessonFiles::indexOf(quint64 id) const
{
    for (qsizetype i = 0; i < m_plan.size(); ++i)
        if (m_plan.at(i).id == id)
            return i;
    return -1;
}

void LessonFiles::fetchMore()
{
    const int window = std::clamp(lesson::overrides::transferWindow(), 1, kMaxTransfers);
    while (!m_failing && m_nextFetch < m_plan.size() && m_coming < window) {
        int slot = 0;
        while (m_transfers[slot].busy())
            ++slot;
        Planned &entry = m_plan[m_nextFetch++];
        entry.state = Planned::Coming;
        entry.id = ++m_lastId;
        entry.slot = slot;
        entry.writing = m_writer.begin(platform::PrivateStorage::path(entry.file.relative));
        entry.head = std::make_shared<QByteArray>();
        ++m_coming;
        platform::HttpRequest &transfer = m_transfers[slot];
        transfer.setTimeoutMs(lesson::overrides::transferTimeoutMs());
        transfer.setDeadlineMs(lesson::overrides::transferDeadlineMs());
        transfer.setMaxBytes(kMaxFileBytes);
        transfer.setRedirectBase(m_redirectBase);
        transfer.get(
            QUrl(entry.file.address),
            [this, id = entry.id](const platform::HttpRequest::Answer &answer) {
                onTransferFinished(id, answer);
            },
            [this, id = entry.id](qint64 received, qint64 total) { onTransferProgress(id, received, total); },
            [this, file = entry.writing, head = entry.head](const QByteArray &bytes) {
                platform::filekinds::keepHead(*head, bytes);
                m_writer.append(file, bytes);
            });
    }
    // Everything has come and is kept (the last one finishes a queue that had files).
    if (m_plan.isEmpty() && !m_failing)
        m_owner.finished();
}

void LessonFiles::onTransferProgress(quint64 id, qint64 received, qint64 total)
{
    const qsizetype at = indexOf(id);
    if (m_failing || at < 0)
        return;
    // Every file weighs the same; one that does not announce its size counts when it is done.
    // Files that have come count whole while they are written.
    m_plan[at].part = total > 0 ? std::clamp(double(received) / double(total), 0.0, 1.0) : 0.0;
    double files = 0;
    for (qsizetype i = 0; i < m_nextFetch; ++i)
        files += m_plan.at(i).part;
    m_owner.progress(files);
}

void LessonFiles::onTransferFinished(quint64 id, const platform::HttpRequest::Answer &answer)
{
    const qsizetype at = indexOf(id);
    if (at < 0)
        return;
    --m_coming;
    Planned &entry = m_plan[at];
    // A file is kept only when it is what its place in the lesson says it is.
    const bool ofItsKind = answer.ok && (entry.file.sound ? platform::filekinds::isSound(*entry.head)
                                                          : platform::filekinds::isPicture(*entry.head));
    if (!ofItsKind) {
        if (answer.ok)
            qCWarning(lcDownload) << entry.file.address << "is not a"
                                  << (entry.file.sound ? "sound" : "picture");
        else
            qCDebug(lcDownload) << "transfer failed:" << answer.status << answer.error;
        if (m_owner.refused(answer))
            return;
        failFrom(at);
        return;
    }
    // The sync runs off the UI thread while the next files come; the file is kept when it is
    // whole on the disk and every file before it is kept.
    entry.state = Planned::Writing;
    entry.part = 1;
    const quint64 generation = m_generation;
    m_writer.finish(entry.writing, this, [this, generation, id](bool ok) {
        if (generation == m_generation)
            onWritten(id, ok);
    });
    fetchMore();
}

void LessonFiles::failFrom(qsizetype at)
{
    // The files before the failed one are kept once they have come and are written, then the
    // queue fails, so the next start resumes with the file that failed.
    for (qsizetype i = at; i < m_plan.size(); ++i) {
        Planned &entry = m_plan[i];
        if (entry.state == Planned::Coming) {
            m_transfers[entry.slot].abort();
            --m_coming;
        }
        if (entry.writing)
            m_writer.discard(entry.writing);
    }
    m_plan.resize(at);
    m_nextFetch = std::min(m_nextFetch, at);
    m_failing = true;
    if (m_plan.isEmpty())
        m_owner.failed(false);
}

void LessonFiles::onWritten(quint64 id, bool ok)
{
    const qsizetype at = indexOf(id);
    if (at < 0)
        return;
    if (!ok) {
        failFrom(at);
        return;
    }
    m_plan[at].state = Planned::Written;
    keepWritten();
}

void LessonFiles::keepWritten()
{
    bool kept = false;
    while (!m_plan.isEmpty() && m_plan.first().state == Planned::Written) {
        const Planned entry = m_plan.takeFirst();
        --m_nextFetch;
        if (!platform::FileWriter::name(entry.writing)) {
            // Nothing after it can be kept either.
            m_writer.discard(entry.writing);
            failFrom(0);
            return;
        }
        m_owner.kept(entry.file);
        kept = true;
    }
    if (m_plan.isEmpty()) {
        if (m_failing)
            m_owner.failed(kept);
        else
            m_owner.finished();
        return;
    }
    if (kept)
        m_owner.keptSome();
}

} // namespace lesson::internal
