#include "filewriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QRandomGenerator>
#include <QSaveFile>
#include <atomic>
#include <deque>
#include <filesystem>
#include <mutex>

#include "breadcrumbs.h"

Q_LOGGING_CATEGORY(lcFiles, "murrin.files")

namespace platform {

namespace {

// Staging files are hidden and end their name in ".part"; this process's own carry its mark.
const QString kStagingFilter = QStringLiteral(".*.part*");

const QString &runMark()
{
    static const QString mark =
        QLatin1Char('.') + QString::number(QRandomGenerator::global()->generate(), 36) + QLatin1Char('-');
    return mark;
}

QString stagingName(const QString &path)
{
    static std::atomic<quint64> count{0};
    const QFileInfo info(path);
    return info.absolutePath() + QStringLiteral("/.") + info.fileName() + runMark() +
           QString::number(++count) + QStringLiteral(".part");
}

} // namespace

class FileWriter::File {
public:
    File(const QString &path, const QString &staged) : path(path), staged(staged) {}

    const QString path;
    const QString staged;

    // The pieces of work for this file, done one after the other on some thread of the pool.
    std::mutex mutex;
    std::deque<std::function<void(File &)>> tasks;
    bool running = false;

    // Touched only by the tasks.
    std::unique_ptr<QSaveFile> out;
    bool failed = false;
};

FileWriter::FileWriter()
{
    // A few files at once: their syncs overlap instead of queueing one behind the other.
    m_pool.setMaxThreadCount(8);
    m_pool.setExpiryTimeout(5000);
}

FileWriter::~FileWriter()
{
    m_pool.waitForDone();
}

void FileWriter::post(const Handle &file, std::function<void(File &)> task)
{
    {
        std::lock_guard lock(file->mutex);
        file->tasks.push_back(std::move(task));
        if (file->running)
            return;
        file->running = true;
    }
    m_pool.start([file] {
        const platform::breadcrumbs::Scope crumb("files: writing a downloaded file");
        for (;;) {
            std::function<void(File &)> task;
            {
                std::lock_guard lock(file->mutex);
                if (file->tasks.empty()) {
                    file->running = false;
                    return;
                }
                task = std::move(file->tasks.front());
                file->tasks.pop_front();
            }
            task(*file);
        }
    });
}

FileWriter::Handle FileWriter::begin(const QString &path)
{
    auto file = std::make_shared<File>(path, stagingName(path));
    post(file, [](File &f) {
        QDir().mkpath(QFileInfo(f.staged).absolutePath());
        f.out = std::make_unique<QSaveFile>(f.staged);
        if (!f.out->open(QIODevice::WriteOnly)) {
            qCWarning(lcFiles) << "cannot write" << f.path << f.out->errorString();
            f.failed = true;
        }
    });
    return file;
}

void FileWriter::append(const Handle &file, const QByteArray &bytes)
{
    post(file, [bytes](File &f) {
        if (f.failed || !f.out)
            return;
        if (f.out->write(bytes) != bytes.size()) {
            qCWarning(lcFiles) << "cannot write" << f.path << f.out->errorString();
            f.failed = true;
        }
    });
}

void FileWriter::finish(const Handle &file, QObject *context, std::function<void(bool)> done)
{
    post(file, [context, done = std::move(done)](File &f) {
        // commit() syncs the bytes to the disk before the staging file gets its name.
        bool ok = !f.failed && f.out && f.out->commit();
        if (f.out && !ok && !f.failed)
            qCWarning(lcFiles) << "cannot write" << f.path << f.out->errorString();
        f.out.reset();
        f.failed = !ok;
        QMetaObject::invokeMethod(
            context, [done, ok] { done(ok); }, Qt::QueuedConnection);
    });
}

bool FileWriter::name(const Handle &file)
{
    std::error_code error;
    std::filesystem::rename(std::filesystem::path(file->staged.toStdU16String()),
                            std::filesystem::path(file->path.toStdU16String()), error);
    if (error)
        qCWarning(lcFiles) << "cannot name" << file->path << QString::fromStdString(error.message());
    return !error;
}

void FileWriter::discard(const Handle &file)
{
    post(file, [](File &f) {
        if (f.out)
            f.out->cancelWriting();
        f.out.reset(); // an uncommitted save file takes its temporary file with it
        f.failed = true;
        QFile::remove(f.staged);
    });
}

void FileWriter::removeLeftovers(const QString &folder)
{
    // This process's own staging files go with their files; they may be being written now.
    m_pool.start([folder] {
        QDir dir(folder);
        for (const QString &name : dir.entryList({kStagingFilter}, QDir::Files | QDir::Hidden | QDir::System))
            if (!name.contains(runMark()))
                dir.remove(name);
    });
}

} // namespace platform
