#pragma once

#include <QGuiApplication>
#include <QtGui/qpa/qwindowsysteminterface.h>

namespace testsupport {

// The platform says the app went to the background (Qt::ApplicationSuspended or Inactive) or came
// back (Qt::ApplicationActive), the way a phone delivers it; handled before this returns.
inline void setApplicationState(Qt::ApplicationState state)
{
    QWindowSystemInterface::handleApplicationStateChanged(state, true);
    QWindowSystemInterface::flushWindowSystemEvents();
}

} // namespace testsupport
