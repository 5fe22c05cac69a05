#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>
#include <array>
#include <functional>
#include <memory>

#include "filewriter.h"
#include "httprequest.h"

namespace lesson::internal {

// The files of one lesson being fetched: a few asked for at once in queue order, each checked to
// be of its kind and written and synced off the UI thread as it comes, then given its name in
// queue order once it and every file before it are whole on the disk. Its owner hears of each
// file kept, in that order, and records it; a failed file stops the queue once the files before
// it are kept.
class LessonFiles : public QObject {
public:
    struct File {
        bool sound = false;
        QString address;
        QString relative; // below private storage
    };
    struct Owner {
        // The first file of the queue is on the disk under its name.
        std::function<void(const File &)> kept;
        // Files were kept and more are still to come.
        std::function<void()> keptSome;
        // Every file is kept.
        std::function<void()> finished;
        // A file failed and every file before it is kept (some of them just now, or none).
        std::function<void(bool keptSome)> failed;
        // A file could not be fetched or is not of its kind: true when the owner takes over
        // (it stops the queue); otherwise the queue fails at that file.
        std::function<bool(const platform::HttpRequest::Answer &)> refused;
        // How much of the files asked for has come, in files.
        std::function<void(double files)> progress;
    };

    // A picture or sound: far above the largest real one (about 45 KB), far below a phone's room.
    static constexpr qint64 kMaxFileBytes = 4 * 1024 * 1024;
    // Files asked for at once (each on a connection of its own), asked for in queue order.
    static constexpr int kMaxTransfers = 8;

    explicit LessonFiles(Owner owner, QObject *parent = nullptr);
    ~LessonFiles() override;

    // Fetches the files, a redirect followed only below redirectBase; an empty list is finished
    // at once.
    void start(const QList<File> &files, const QUrl &redirectBase);
    // Drops what is in flight: files not kept go.
    void stop();
    // Files are still to come or to be kept.
    bool hasFiles() const { return !m_plan.isEmpty(); }
    // Removes, off the UI thread, what a stopped process was writing in the folder.
    void removeLeftovers(const QString &folder) { m_writer.removeLeftovers(folder); }

private:
    struct Planned {
        enum State { Waiting, Coming, Writing, Written };
        File file;
        State state = Waiting;
        quint64 id = 0;
        int slot = -1;   // its transfer while it is coming
        double part = 0; // how much of it has come
        platform::FileWriter::Handle writing;
        // Its first bytes, to tell whether it is what it claims to be.
        std::shared_ptr<QByteArray> head;
    };

    qsizetype indexOf(quint64 id) const;
    void fetchMore();
    void onTransferProgress(quint64 id, qint64 received, qint64 total);
    void onTransferFinished(quint64 id, const platform::HttpRequest::Answer &answer);
    void failFrom(qsizetype at);
    void onWritten(quint64 id, bool ok);
    void keepWritten();

    const Owner m_owner;
    QUrl m_redirectBase;
    std::array<platform::HttpRequest, kMaxTransfers> m_transfers;
    // The files still to fetch and keep, in queue order: those before m_nextFetch are coming,
    // being written, or waiting for the ones before them to be kept.
    QList<Planned> m_plan;
    qsizetype m_nextFetch = 0;
    int m_coming = 0;
    quint64 m_lastId = 0;
    // A transfer failed: the files before it are still being written.
    bool m_failing = false;
    // Bumped by every stop, so late callbacks of dropped files do nothing.
    quint64 m_generation = 0;
    // Last: it waits for its writes before the rest goes.
    platform::FileWriter m_writer;
};

} // namespace lesson::internal
