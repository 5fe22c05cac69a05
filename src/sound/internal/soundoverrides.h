#pragma once

// Values of the sound module that tests and benchmarks change.
namespace sound::overrides {

// Every request goes through the media pipeline, decoded short sounds included.
inline bool &mediaPlayerOnly()
{
    static bool only = false;
    return only;
}

} // namespace sound::overrides
