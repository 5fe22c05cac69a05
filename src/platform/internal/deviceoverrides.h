#pragma once

#include <QString>

namespace platform::overrides {

// An OS name that stands in for the real one ("Android 13", "iPad OS 17"), so a desktop process
// can play a phone or a tablet; empty means the real name.
QString &osName();

} // namespace platform::overrides
