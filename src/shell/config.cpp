/*
 * Answers the shared values that need more than a stored field: addresses built on the content
 * base, the store names and the screen's size. On a device the size comes from platform::Device;
 * on a desktop it comes from a table of simulated phones, picked by model name. The setters of the
 * observable fields are stamped out by one macro at the end.
 */
#include "config.h"

#include "device.h"
#include "internal/shelloverrides.h"
#include "murrin_settings.h"
#include "notifyingsetter.h"

namespace {
struct PhoneSize {
    const char *model;
    int width;
    int height;
};
constexpr PhoneSize kSimulatedPhones[] = {
    {"4", 640, 960}, {"6", 414, 736}, {"x", 414, 896}, {"pad", 683, 911}};
} // namespace

// Hands out the static itself, so an assignment through the reference changes what later size
// queries see; the build's setting only fills it at the first call.
QString &shell::overrides::phoneModel()
{
    static QString model = QString::fromUtf8(murrin::settings::phoneModel);
    return model;
}

Config::Config(murrin::Single<Config>) : m_playModel(QStringLiteral("video"))
{
    // Worked out once, at construction: a screen 414 wide gives 62.1. A later change of the
    // simulated phone leaves it as it is.
    m_imageWidth = 0.15 * screenWidth();
}

QString Config::phoneModel() const
{
    return shell::overrides::phoneModel();
}

QString Config::contentBase()
{
    return QString::fromUtf8(murrin::settings::contentBase);
}

QString Config::getMessageXml() const
{
    return contentBase() + QStringLiteral("murrin/news/myAndroidMurrin32.xml");
}

QVariantMap Config::storeObj() const
{
    return {{"huawei", QStringLiteral("华为市场")}, {"mi", QStringLiteral("小米市场")},
            {"qq", QStringLiteral("应用宝市场")},   {"baidu", QStringLiteral("百度市场")},
            {"oppo", QStringLiteral("oppo市场")},   {"vivo", QStringLiteral("vivo市场")},
            {"meizu", QStringLiteral("魅族市场")},  {"wandou", QStringLiteral("豌豆荚市场")},
            {"qihu", QStringLiteral("360市场")},    {"sam", QStringLiteral("三星市场")}};
}

QString Config::appstore() const
{
    return QString::fromUtf8(murrin::settings::appstore);
}

double Config::screenWidth() const
{
    if (!platform::Device::isDesktop()) {
        m_lastScreen.setWidth(platform::Device::screenResolution().width());
        return m_lastScreen.width();
    }
    // A model outside the table matches nothing, so the last width found stays in force; before
    // any match that is -1, the width of a default QSizeF.
    for (const PhoneSize &phone : kSimulatedPhones)
        if (phoneModel() == QLatin1String(phone.model))
            m_lastScreen.setWidth(phone.width);
    return m_lastScreen.width();
}

double Config::screenHeight() const
{
    if (!platform::Device::isDesktop()) {
        m_lastScreen.setHeight(platform::Device::screenResolution().height());
        return m_lastScreen.height();
    }
    // Looked up apart from the width, so after a change of model the stored height moves only when
    // this getter runs: "x" gives 896.
    for (const PhoneSize &phone : kSimulatedPhones)
        if (phoneModel() == QLatin1String(phone.model))
            m_lastScreen.setHeight(phone.height);
    return m_lastScreen.height();
}

MURRIN_NOTIFYING_SETTER(Config, setAc, m_ac, acChanged)
MURRIN_NOTIFYING_SETTER(Config, setWriteVisible, m_writeVisible, writeVisibleChanged)
MURRIN_NOTIFYING_SETTER(Config, setPictureWidth, m_pictureWidth, pictureWidthChanged)
MURRIN_NOTIFYING_SETTER(Config, setPictureHeight, m_pictureHeight, pictureHeightChanged)
MURRIN_NOTIFYING_SETTER(Config, setHasNext, m_hasNext, hasNextChanged)
MURRIN_NOTIFYING_SETTER(Config, setHasPre, m_hasPre, hasPreChanged)
MURRIN_NOTIFYING_SETTER(Config, setVideoVisible, m_videoVisible, videoVisibleChanged)
MURRIN_NOTIFYING_SETTER(Config, setIsVideoModel, m_isVideoModel, isVideoModelChanged)
MURRIN_NOTIFYING_SETTER(Config, setIsWriteModel, m_isWriteModel, isWriteModelChanged)
MURRIN_NOTIFYING_SETTER(Config, setHasVideo, m_hasVideo, hasVideoChanged)
