#pragma once

namespace record::overrides {

// How many 100 ms ticks a take may last before it stops by itself (300: 30 s).
int &maxTakeTicks();

} // namespace record::overrides
