#pragma once

#include <QString>

#include "appdata.h"

namespace shell::overrides {

// The simulated phone of a desktop build ("4", "6", "x", "pad"); the build's setting at start.
QString &phoneModel();
// Where the app descriptor is read from; the packaged descriptor at start.
QString &descriptorPath();
// Where the download record goes; the build's settings at start.
APPData::FormService &formService();

} // namespace shell::overrides
