#pragma once

#include <QDateTime>
#include <functional>

namespace parents::overrides {

// The wall clock that dates the minutes of use; empty means the system's local time.
std::function<QDateTime()> &now();

} // namespace parents::overrides
