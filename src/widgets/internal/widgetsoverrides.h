#pragma once

#include <functional>

namespace widgets::overrides {

// Uniform numbers in [0, 1) that pick the parental gate's tasks; empty means the system's source.
std::function<double()> &gateRandom();

} // namespace widgets::overrides
