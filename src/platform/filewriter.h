#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QThreadPool>
#include <functional>
#include <memory>

namespace platform {

// Downloaded files written off the UI thread as their bytes arrive. Each goes to a hidden staging
// file beside its place and is synced when it is whole; its owner gives it its name (name()) once
// it has taken it, so under its own name a file is always whole and taken. The files are written
// side by side, each one's pieces in the order they came.
class FileWriter {
public:
    FileWriter();
    // Waits for the writes under way.
    ~FileWriter();
    FileWriter(const FileWriter &) = delete;
    FileWriter &operator=(const FileWriter &) = delete;

    class File;
    using Handle = std::shared_ptr<File>;

    // A file to be kept at path (its folder is made as needed).
    Handle begin(const QString &path);
    void append(const Handle &file, const QByteArray &bytes);
    // Syncs the file to its staging place; done(ok) runs later on context's thread.
    void finish(const Handle &file, QObject *context, std::function<void(bool ok)> done);
    // Moves a finished file to its own name, replacing what was there; on the calling thread.
    static bool name(const Handle &file);
    // Drops the file: its staging file goes, whatever it has got to.
    void discard(const Handle &file);

    // Removes, off the UI thread, the staging files that a stopped process left in a folder.
    void removeLeftovers(const QString &folder);

private:
    void post(const Handle &file, std::function<void(File &)> task);

    QThreadPool m_pool;
};

} // namespace platform
