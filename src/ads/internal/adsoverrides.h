#pragma once

#include <QString>
#include <functional>

namespace ads::overrides {

// The uniform draw in [0, 1) behind the click draw and the second-unit-set draw; empty means the
// global random generator.
std::function<double()> &random();
// The reachability probe: the address it asks (empty: the build's setting), how often (ms) and
// how long an answer may take (ms).
QString &probeUrl();
int &probeIntervalMs();
int &probeTimeoutMs();
// How long the message-file fetch may take in all (ms).
int &fetchTimeoutMs();

} // namespace ads::overrides
