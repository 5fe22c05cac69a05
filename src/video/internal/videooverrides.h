#pragma once

#include <QString>

namespace video::overrides {

// The content server the panel plays the server's video from; empty means the build's setting.
QString &serverBase();
// How long the fetch of the server's video may take in all (ms).
int &fetchDeadlineMs();

} // namespace video::overrides
