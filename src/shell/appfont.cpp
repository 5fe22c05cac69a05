#include "appfont.h"

#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QLoggingCategory>

#include "assets.h"

Q_LOGGING_CATEGORY(lcAppFont, "murrin.shell.font")

namespace shell {

static const char *const FONT_FILES[] = {"Asset/Font/MurrinSans-Regular.otf",
                                         "Asset/Font/MurrinSans-Bold.otf"};
static const char *const FONT_CONFIGURATION = "Asset/Font/fonts.conf";

void useAppFontConfiguration()
{
#if defined(Q_OS_LINUX) && !defined(Q_OS_ANDROID)
    // Once set, the setting itself makes a second call a no-op.
    if (qEnvironmentVariableIsSet("FONTCONFIG_FILE"))
        return;
    const QString path = platform::Assets::path(QString::fromLatin1(FONT_CONFIGURATION));
    if (!QFileInfo(path).isFile()) {
        qCWarning(lcAppFont) << "font configuration missing:" << path << "- the system's applies";
        return;
    }
    qputenv("FONTCONFIG_FILE", QFile::encodeName(path));
#endif
}

bool registerAppFont()
{
    // The font database is safe to use from any thread; a function-local static is made once.
    static const bool registered = [] {
        const QString family = QString::fromLatin1(APP_FONT_FAMILY);
        bool all = true;
        for (const char *file : FONT_FILES) {
            const QString path = platform::Assets::path(QString::fromLatin1(file));
            const int id = QFontDatabase::addApplicationFont(path);
            if (id < 0 || !QFontDatabase::applicationFontFamilies(id).contains(family)) {
                qCWarning(lcAppFont) << "app font unusable:" << path;
                all = false;
            }
        }
        // The database fills itself from the system's configuration at its first question.
        QFontDatabase::isScalable(family);
        return all;
    }();
    return registered;
}

bool loadAppFont()
{
    static const bool loaded = [] {
        if (!registerAppFont())
            return false;
        QFont font = QGuiApplication::font();
        font.setFamilies({QString::fromLatin1(APP_FONT_FAMILY)});
        // Each face opens at its first text, at the size that text asks for.
        QGuiApplication::setFont(font);
        return true;
    }();
    return loaded;
}

} // namespace shell
