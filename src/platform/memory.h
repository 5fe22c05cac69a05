#pragma once

// Freed memory handed back to the system. A video's decoder allocates its frames on threads of its
// own; the allocator keeps the pages of what those threads free in per-thread pools, so a long
// session would hold on to the frames of every video it played.
namespace platform::memory {

// Asks for the allocator's free pages to go back to the system a moment from now, off the UI
// thread; asks within that moment come to one. Call it on the UI thread once a large user of
// memory (a video's pipeline) has gone.
void giveBackSoon();

// Test view: how many times the free pages were handed back, and (on the UI thread) whether a
// hand-back is asked for and not yet done.
int timesGivenBack();
bool givingBack();

} // namespace platform::memory
