#pragma once

#include <QtGlobal>

// Values of the sound module that tests and benchmarks change.
namespace sound::overrides {

// How far a clip's voice hands its samples to the sound server ahead of what has played, in
// bytes; 0 keeps ClipVoice::AHEAD_BYTES.
inline qint64 &clipAheadBytes()
{
    static qint64 bytes = 0;
    return bytes;
}

// Every request goes through the media pipeline, decoded short sounds included.
inline bool &mediaPlayerOnly()
{
    static bool only = false;
    return only;
}

} // namespace sound::overrides
