#pragma once

class QNetworkAccessManager;

namespace platform {

// The app's connection managers; keep-alive connections are shared by the requests of one.
// Lane 0 serves every request. A manager works its connections on one thread of its own, and
// Qt 6.4 reads each answer's header a byte per system call there, so one manager tops out at a
// few thousand answers a second: the lesson downloader spreads its files over kNetworkLanes.
constexpr int kNetworkLanes = 2;
QNetworkAccessManager *network(int lane = 0);

// Ends every request in flight without an answer (their replies are deleted, no signal comes)
// and drops the managers with their connection threads; the next network() makes a new one. It
// runs by itself as the application begins to end, before Qt takes its event dispatcher away.
void closeNetwork();

} // namespace platform
