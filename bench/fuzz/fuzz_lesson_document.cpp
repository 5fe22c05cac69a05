// The content server's answer for a lesson: checked, read into the download queue, its neighbour
// ids checked before any could reach a path or a key.
#include <QByteArray>
#include <QVariantMap>

#include "downloadfromserver.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray text(reinterpret_cast<const char *>(data), qsizetype(size));
    QVariantMap content;
    if (!DownLoadFromServer::readDocument(text, &content))
        return 0;
    const auto queue =
        DownLoadFromServer::queueOf(content, QStringLiteral("http://127.0.0.1:9/murrin/01"), 1);
    if (queue.images.size() != queue.sounds.size())
        __builtin_trap(); // every picture has its (maybe empty) list of lines
    for (bool next : {true, false}) {
        const QString id = DownLoadFromServer::neighbourId(content, next);
        (void)DownLoadFromServer::isPlainNumber(id);
    }
    return 0;
}
