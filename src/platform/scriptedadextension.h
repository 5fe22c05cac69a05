#pragma once

#include <QList>
#include <QStringList>

#include "simulatedadextension.h"

namespace platform {

// The simulated ad extension driven by a test: it records every operation with its arguments,
// reports whatever status the test pushes, and fails operations on demand. Silent by default (a
// network that never answers on its own); setAnswering(true) makes it answer like the simulated
// backend as well.
//
//     ScriptedAdExtension::install();            // every extension opened from now on is scripted
//     ... create the app or the ad controller ...
//     auto *ads = ScriptedAdExtension::current();
//     ads->push("interstitial_cache_ok");        // a full-screen ad is loaded
//     ads->push("INTERSTITIAL_OPENED");          // ... and on screen
//     ads->push("INTERSTITIAL_CLOSED");
//     ads->count("showInterstitial");            // how often it was asked for
class ScriptedAdExtension : public SimulatedAdExtension {
    Q_OBJECT
public:
    struct Call {
        QString name;
        QVariantList args;
    };
    // How AdExtension::isSupported answers while installed: always (the desktop simulation),
    // like the native extension (only on a phone or tablet OS name), or never.
    enum class Support { Always, LikeNative, Never };

    // Makes every extension opened from now on a scripted one; resets every plan below.
    static void install(Support support = Support::Always);
    // Back to the build's backend.
    static void uninstall();
    // The extension opened last (null before the first open or after it was deleted).
    static ScriptedAdExtension *current();
    // Opens fail from now on (an extension missing from the package) until set back.
    static void setOpenFails(bool fails);
    // Answer like a healthy network (the simulated backend) besides recording.
    static void setAnswering(bool on);
    // Operations named name (every operation when name is empty) fail with code, for the next
    // times calls (-1: every call from now on). Plans hold across opens.
    static void failCall(const QString &name, int code = NO_SUCH_OPERATION, int times = -1);
    static void clearFailures();

    int call(const QString &name, const QVariantList &args = {}) override;

    QList<Call> calls() const { return m_calls; }
    QStringList callNames() const;
    // The arguments of each call of name, in order.
    QList<QVariantList> argsOf(const QString &name) const;
    int count(const QString &name) const;
    void clearCalls() { m_calls.clear(); }

    // Reports a status now, as the extension would.
    void push(const QString &code, const QString &text = {});

signals:
    // After an operation was recorded (and answered, or failed).
    void called(const QString &name, const QVariantList &args, int result);

protected:
    void answer(const QString &code, const QString &text = {}) override;

private:
    explicit ScriptedAdExtension(QObject *parent);
    QList<Call> m_calls;
};

} // namespace platform
