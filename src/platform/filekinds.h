#pragma once

#include <QByteArray>

// What a downloaded file is, told by its first bytes, before it is kept under its name.
namespace platform::filekinds {

// Enough of a file's first bytes for every check below.
constexpr qsizetype kHeadBytes = 12;

// An MP3 file: an ID3 tag or an MPEG audio frame first.
bool isSound(const QByteArray &head);
// A PNG, JPEG, GIF or WebP picture.
bool isPicture(const QByteArray &head);
// An FLV video.
bool isVideo(const QByteArray &head);

// Keeps the first kHeadBytes of a body that comes in pieces.
inline void keepHead(QByteArray &head, const QByteArray &piece)
{
    if (head.size() < kHeadBytes)
        head += piece.left(kHeadBytes - head.size());
}

} // namespace platform::filekinds
