#pragma once

#include <QString>
#include <QUrl>
#include <functional>

namespace platform::overrides {

// An OS name that stands in for the real one ("Android 13", "iPad OS 17"), so a desktop process
// can play a phone or a tablet; empty means the real name.
QString &osName();

// Stands in for the device's URL opener and answers whether something opened; empty means the
// real opener.
std::function<bool(const QUrl &)> &urlOpener();

} // namespace platform::overrides
