// The ad extension's status reports (code and text, "received_ad" carrying its size as JSON) as
// the bridge and the set-up ad controller take them.
#include <QByteArray>

#include "admob.h"
#include "admobevent.h"
#include "customadvertise.h"
#include "fuzzads.h"
#include "scriptedadextension.h"

namespace {
const char *const kCodes[] = {"INIT_OK",
                              "INIT_FAIL",
                              "received_ad",
                              "failed_to_receive_ad",
                              "BANNER_LEFT_APP",
                              "BANNER_OPENED",
                              "BANNER_CLOSED",
                              "INTERSTITIAL_SHOW_OK",
                              "INTERSTITIAL_SHOW_FAIL",
                              "INTERSTITIAL_LEFT_APP",
                              "interstitial_cache_ok",
                              "interstitial_cache_fail",
                              "INTERSTITIAL_OPENED",
                              "INTERSTITIAL_CLOSED",
                              "rewarded_cache_ok",
                              "rewarded_cache_fail",
                              "rewarded_opened",
                              "rewarded_closed",
                              "rewarded_rewarded",
                              "leave_application"};
CustomAdvertise *controller = nullptr;
} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    controller = fuzzads::startController(argc, argv);
    // The built-in settings, as after a fetch that failed: the ad network is set up and listened to.
    controller->setAdKey(0);
    return 0;
}

// Input: one byte choosing the code (a known one, or the rest of the line as an unknown code),
// then the report's text.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const QByteArray rest(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    constexpr int known = int(sizeof(kCodes) / sizeof(*kCodes));
    QString code;
    QString text;
    if (data[0] < known) {
        code = QString::fromLatin1(kCodes[data[0]]);
        text = QString::fromUtf8(rest);
    } else {
        const qsizetype cut = rest.indexOf('\n');
        code = QString::fromUtf8(rest.left(cut < 0 ? rest.size() : cut));
        text = QString::fromUtf8(cut < 0 ? QByteArray() : rest.mid(cut + 1));
    }
    if (auto *extension = platform::ScriptedAdExtension::current())
        extension->push(code, text);
    // The view is never shortened by more than the screen or by a height that is no number.
    const double h = controller->adHeight();
    if (!(h >= 0) || h > 1e6)
        __builtin_trap();
    // Each report is looked at alone: the next starts from a banner not yet received.
    controller->handhideAllAd();
    controller->trueAdHeight = 0;
    // The scripted extension keeps every call for tests to read; a long run needs none of them.
    if (auto *extension = platform::ScriptedAdExtension::current())
        extension->clearCalls();
    return 0;
}
