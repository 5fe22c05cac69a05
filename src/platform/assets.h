#pragma once

#include <QString>
#include <QUrl>

namespace platform {

// Files packaged with the app, named by their path inside the package ("Asset/Music/A.mp3").
class Assets {
public:
    static QString root();
    static QString path(const QString &relative);
    static QUrl url(const QString &relative);
    // A packaged path becomes a file URL; full addresses (file:, http:, qrc:) pass unchanged.
    static QUrl resolve(const QString &address);
};

// The app's private storage folder, where downloaded lessons are kept.
class PrivateStorage {
public:
    static QString root();
    static QString path(const QString &relative);
    static QUrl url(const QString &relative);
};

} // namespace platform
