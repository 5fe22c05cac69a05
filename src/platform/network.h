#pragma once

class QNetworkAccessManager;

namespace platform {

// The app's one connection manager: keep-alive connections are shared by every request.
QNetworkAccessManager *network();

} // namespace platform
