#pragma once

#include <QObject>
#include <QString>
#include <QVariantList>
#include <functional>

namespace platform {

// The integer codes of the extension's "show" operation: banner sizes and alignments.
namespace adcode {
inline constexpr int sizeBanner = 1;
inline constexpr int sizeMediumRectangle = 2;
inline constexpr int sizeFullBanner = 3;
inline constexpr int sizeLeaderboard = 4;
inline constexpr int sizeSmartBanner = 5;
inline constexpr int sizeWideSkyscraper = 6;
inline constexpr int halignLeft = 9;
inline constexpr int halignRight = 11;
inline constexpr int halignCenter = 14;
inline constexpr int valignTop = 10;
inline constexpr int valignBottom = 12;
inline constexpr int valignMiddle = 15;
} // namespace adcode

// The native ad extension: operations sent by name with their arguments, status reports (a code
// and a text) coming back as signals on the UI thread. The build setting MURRIN_AD_BACKEND picks
// what stands behind it: the device's extension, the desktop simulation, or nothing.
//
// The app is for young children: a native backend configures the ad network so that every request
// is child-directed (child-directed treatment, under the age of consent, general-audience content
// rating, no advertising identifier), whatever its callers or any remote setting send.
class AdExtension : public QObject {
    Q_OBJECT
public:
    // The extension mechanism's error for an operation the extension does not have (as on a
    // desktop computer that has no device extension).
    static constexpr int NO_SUCH_OPERATION = 3500;
    // Any other failure of the mechanism to hand an operation over.
    static constexpr int CALL_FAILED = 3501;

    enum class Backend { Native, Simulated, None };

    // Opens the extension with this identifier, with no context type; null when it cannot be
    // opened (no backend, or an extension missing from the package).
    static AdExtension *open(const QString &id, QObject *parent = nullptr);
    // The backend this build was configured with.
    static Backend backend();
    // Whether ads can run here at all: the device's extension on a phone or tablet, or the desktop
    // simulation, which plays a device's extension.
    static bool isSupported();
    // The native extension's own rule: only a phone or tablet has it.
    static bool nativeSupported();

    // Where extensions come from instead of the build's backend (the scripted one of tests), and
    // how isSupported answers meanwhile. An empty factory restores the build's backend.
    using Factory = std::function<AdExtension *(const QString &id, QObject *parent)>;
    static void setFactory(Factory factory, std::function<bool()> supported = {});

    // Hands one operation to the extension: 0 when it was handed over, otherwise the mechanism's
    // error code (NO_SUCH_OPERATION, CALL_FAILED, ...). Reports come later, as status().
    virtual int call(const QString &name, const QVariantList &args = {}) = 0;

signals:
    void status(const QString &code, const QString &text);

protected:
    using QObject::QObject;
};

// Per backend (adextension_<backend>.cpp).
AdExtension *openBackendAdExtension(const QString &id, QObject *parent);
bool backendAdExtensionSupported();
AdExtension::Backend adExtensionBackend();

} // namespace platform
