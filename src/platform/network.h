#pragma once

class QNetworkAccessManager;

namespace platform {

// The app's one connection manager: keep-alive connections are shared by every request.
QNetworkAccessManager *network();

// Ends every request in flight without an answer (their replies are deleted, no signal comes)
// and drops the manager with its connection thread; the next network() makes a new one. It runs
// by itself as the application begins to end, before Qt takes its event dispatcher away.
void closeNetwork();

} // namespace platform
