// Values read back from the settings store: any bytes as a stored value, decoded and read the way
// the parts read theirs (the chart list, the downloader's state, the lesson lists).
#include <QByteArray>
#include <QVariant>

#include "chartlist.h"
#include "downloadfromserver.h"
#include "lessonrecords.h"
#include "recordsounds.h"
#include "recordview.h"
#include "settingsstore.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const QVariant value = SettingsStore::decode(bytes);
    (void)SettingsStore::isTrue(value);
    // As the chart list is restored.
    if (value.typeId() == QMetaType::QVariantList) {
        ChartList chart(value.toList());
        (void)chart.cellOfLesson(599);
        (void)chart.toCbor();
    }
    // As the downloader and the lesson screen read their stored state.
    (void)value.toStringList();
    (void)value.toLongLong();
    for (const QVariant &picture : value.toList()) {
        const QVariantMap record = picture.toMap();
        (void)record.value(lesson::PICTURE).toString();
        for (const QVariant &line : picture.toList())
            (void)line.toMap().value(lesson::MP3).toString();
    }
    // A stored take, as the record tab reads it back and makes it a clip for the sound output, in
    // both sample formats.
    const QVariantMap take = value.toMap();
    const QByteArray samples = take.value(RecordView::RECORD_BYTE).toByteArray();
    (void)take.value(RecordView::TIMES).toUInt();
    for (auto format : {QAudioFormat::Float, QAudioFormat::Int16})
        (void)TakeSound::clipOf(samples, format).durationMs();
    // A stored copy of the class-addition document.
    (void)DownLoadFromServer::readClassAddition(value.toString());
    // What the store writes back for it.
    (void)SettingsStore::encode(value);
    return 0;
}
