#pragma once

#include <QString>

namespace video::overrides {

// The content server the panel plays the server's video from; empty means the build's setting.
QString &serverBase();

} // namespace video::overrides
