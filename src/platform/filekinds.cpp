/*
 * Tells a file's kind by comparing its first bytes with fixed signatures; a head too short for a
 * signature fails that check.
 */
#include "filekinds.h"

namespace platform::filekinds {

bool isSound(const QByteArray &head)
{
    if (head.startsWith("ID3"))
        return true;
    // Frame sync, a known MPEG version and layer III.
    if (head.size() < 2)
        return false;
    const auto b0 = quint8(head.at(0));
    const auto b1 = quint8(head.at(1));
    // For bytes FF FB, 0xFB & 0x18 is 0x18 and 0xFB & 0x06 is 0x02, so they pass.
    return b0 == 0xFF && (b1 & 0xE0) == 0xE0 && (b1 & 0x18) != 0x08 && (b1 & 0x06) == 0x02;
}

bool isPicture(const QByteArray &head)
{
    return head.startsWith("\x89PNG\r\n\x1a\n") || head.startsWith("\xFF\xD8\xFF") ||
           head.startsWith("GIF87a") || head.startsWith("GIF89a") ||
           (head.startsWith("RIFF") && head.mid(8, 4) == "WEBP");
}

bool isVideo(const QByteArray &head)
{
    return head.startsWith("FLV");
}

} // namespace platform::filekinds
