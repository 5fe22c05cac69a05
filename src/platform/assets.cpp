/*
 * Turns relative names into full paths and file URLs below two roots, the packaged assets and the
 * app's writable data folder. The asset root is looked up once and kept; the storage root is asked
 * for at each call. Paths are joined as text, whether or not the file exists.
 */
#include "assets.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace platform {

QString Assets::root()
{
    static const QString found = [] {
        const QString bin = QCoreApplication::applicationDirPath();
        for (const QString &candidate :
             {bin + QStringLiteral("/assets"), bin + QStringLiteral("/../share/murrin/assets"),
              QStringLiteral(MURRIN_SOURCE_ASSETS)}) {
            // A candidate counts only if it holds an XML folder; the first match wins.
            if (QFileInfo(candidate + QStringLiteral("/XML")).isDir())
                return QDir(candidate).canonicalPath();
        }
        return QStringLiteral(MURRIN_SOURCE_ASSETS);
    }();
    return found;
}

QString Assets::path(const QString &relative)
{
    return root() + QLatin1Char('/') + relative;
}

QUrl Assets::url(const QString &relative)
{
    return QUrl::fromLocalFile(path(relative));
}

QUrl Assets::resolve(const QString &address)
{
    const QUrl asUrl(address);
    // A one-letter scheme is a Windows drive: "C:/a.mp3" parses with scheme "c" and must go on to
    // the absolute path test.
    if (asUrl.isValid() && asUrl.scheme().size() > 1)
        return asUrl;
    if (QFileInfo(address).isAbsolute())
        return QUrl::fromLocalFile(address);
    return url(address);
}

QString PrivateStorage::root()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

QString PrivateStorage::path(const QString &relative)
{
    return root() + QLatin1Char('/') + relative;
}

QUrl PrivateStorage::url(const QString &relative)
{
    return QUrl::fromLocalFile(path(relative));
}

} // namespace platform
