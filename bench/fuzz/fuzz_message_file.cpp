// The ad settings' message file as the content server (or a captive portal) may answer it:
// checked, then applied to the ad controller the way a fetch applies it.
#include <QByteArray>

#include "customadvertise.h"
#include "fuzzads.h"
#include "sendmessage.h"

namespace {
CustomAdvertise *controller = nullptr;
} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    controller = fuzzads::startController(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray xml(reinterpret_cast<const char *>(data), qsizetype(size));
    if (!SendMessage::isAcceptable(xml))
        return 0;
    const QString style = SendMessage::apply(xml, controller);
    (void)SendMessage::chanceOf(style);
    // What a file may never turn on in a children's app.
    if (controller->isClickAd() || controller->isClickReword() || controller->isOpenAdReword())
        __builtin_trap();
    return 0;
}
