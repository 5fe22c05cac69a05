/*
 * Decides where ad extensions come from: a factory installed through setFactory or, without one,
 * the build's backend. open and isSupported consult the same stored source and so switch together,
 * while backend keeps naming the build's own.
 */
#include "adextension.h"

#include "device.h"

namespace platform {

namespace {
struct Source {
    AdExtension::Factory factory;
    std::function<bool()> supported;
};
Source &source()
{
    static Source s;
    return s;
}
} // namespace

void AdExtension::setFactory(Factory factory, std::function<bool()> supported)
{
    source() = Source{std::move(factory), std::move(supported)};
}

AdExtension *AdExtension::open(const QString &id, QObject *parent)
{
    if (source().factory)
        return source().factory(id, parent);
    return openBackendAdExtension(id, parent);
}

AdExtension::Backend AdExtension::backend()
{
    return adExtensionBackend();
}

bool AdExtension::isSupported()
{
    // A factory installed without a supported function counts as supported.
    if (source().factory)
        return source().supported ? source().supported() : true;
    return backendAdExtensionSupported();
}

bool AdExtension::nativeSupported()
{
    return !Device::isDesktop();
}

} // namespace platform
