#pragma once

// The desktop's video decoders take a few threads, not one per core: a small picture decodes well
// on two, and every decoder thread keeps frames and a codec context of its own, on a memory pool
// of its own, for as long as the video plays.
namespace video {

constexpr int DECODER_THREADS = 2;

// Call once the media backend is up (after the first player is made); later calls do nothing.
void boundDecoderThreads();

} // namespace video
