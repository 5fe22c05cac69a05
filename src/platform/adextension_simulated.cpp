// The desktop development backend: the ad extension is simulated (labelled overlays, no network).
#include "simulatedadextension.h"

namespace platform {

AdExtension *openBackendAdExtension(const QString &, QObject *parent)
{
    return new SimulatedAdExtension(parent);
}

bool backendAdExtensionSupported()
{
    return true;
}

AdExtension::Backend adExtensionBackend()
{
    return AdExtension::Backend::Simulated;
}

} // namespace platform
