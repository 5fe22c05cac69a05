// A build without ads: there is no extension to open.
#include "adextension.h"

namespace platform {

AdExtension *openBackendAdExtension(const QString &, QObject *)
{
    return nullptr;
}

bool backendAdExtensionSupported()
{
    return false;
}

AdExtension::Backend adExtensionBackend()
{
    return AdExtension::Backend::None;
}

} // namespace platform
