#pragma once

#include <QtGlobal>
#include <functional>

namespace game::overrides {

// Uniform numbers in [0, 1) that draw and shuffle the board; empty means the system's source.
std::function<double()> &random();
// A monotonic clock in milliseconds that times the game; empty means the system's steady clock.
std::function<qint64()> &clockMs();

} // namespace game::overrides
