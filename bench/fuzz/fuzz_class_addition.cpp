// The packaged class-addition document as the downloader reads it (also from the store, where a
// copy of it is kept).
#include <QByteArray>
#include <QString>

#include "downloadfromserver.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString xml = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    const auto entries = DownLoadFromServer::readClassAddition(xml);
    for (const auto &entry : entries)
        (void)(entry.key.size() + entry.video.size());
    return 0;
}
