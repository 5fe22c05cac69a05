#include "appfont.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QLoggingCategory>

#include "assets.h"

Q_LOGGING_CATEGORY(lcAppFont, "murrin.shell.font")

namespace shell {

static const char *const FONT_FILES[] = {"Asset/Font/MurrinSans-Regular.otf",
                                         "Asset/Font/MurrinSans-Bold.otf"};

bool loadAppFont()
{
    static const bool loaded = [] {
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
        if (all) {
            QFont font = QGuiApplication::font();
            font.setFamilies({family});
            QGuiApplication::setFont(font);
            // The font database fills itself and each face opens at its first text; done here,
            // that is not on the way to the first screen, whose texts then find them ready.
            for (const bool bold : {false, true}) {
                font.setBold(bold);
                QFontMetricsF(font).height();
            }
        }
        return all;
    }();
    return loaded;
}

} // namespace shell
