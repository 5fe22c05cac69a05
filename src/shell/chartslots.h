#pragma once

#include <QString>
#include <array>

// The schema of a chart row (a ChartRow record), written once. A row has up to three letter
// cells, each a slot with a key prefix ("frist", "second", "third") whose keys are the prefix
// itself (two-digit class number) and the prefix + "Num" (running number), "Alpha" (download
// mark), "Class" (lesson id) and "Video" (the cell's video); its picture sits under the slot's
// own key ("fSource", "sSource", "tSource"). The special video row also has "describe" and
// "videoUrl".
namespace chart {

struct Slot {
    const char *prefix;
    const char *picture;
    const char *videoAttribute; // the attribute of the catalogue file naming the video
};

inline constexpr std::array<Slot, 3> kSlots{
    {{"frist", "fSource", "fVideo"}, {"second", "sSource", "sVideo"}, {"third", "tSource", "tVideo"}}};

inline QString prefix(int slot)
{
    return QLatin1String(kSlots.at(slot).prefix);
}
inline QString pictureKey(int slot)
{
    return QLatin1String(kSlots.at(slot).picture);
}
// The slot of a prefix, or -1.
inline int slotOf(const QString &prefix)
{
    for (int i = 0; i < int(kSlots.size()); ++i)
        if (prefix == QLatin1String(kSlots[i].prefix))
            return i;
    return -1;
}

inline QString classNumberKey(const QString &prefix)
{
    return prefix;
}
inline QString numKey(const QString &prefix)
{
    return prefix + QStringLiteral("Num");
}
inline QString alphaKey(const QString &prefix)
{
    return prefix + QStringLiteral("Alpha");
}
inline QString classKey(const QString &prefix)
{
    return prefix + QStringLiteral("Class");
}
inline QString videoKey(const QString &prefix)
{
    return prefix + QStringLiteral("Video");
}

inline const QString DESCRIBE = QStringLiteral("describe");
inline const QString VIDEO_URL = QStringLiteral("videoUrl");

// A cell's download mark: 0.3 while nothing is on the device, 1 when the lesson is complete.
inline constexpr double kMarkEmpty = 0.3;
inline constexpr double kMarkFull = 1.0;

} // namespace chart
