/*
 * Records each operation, then decides its result from the failure plans, the simulated backend or
 * a plain check of the name. The settings live in one shared Script, so they can be made before an
 * extension is opened and apply to those opened later; the recorded calls belong to each
 * extension. install resets the Script and registers the factory that creates these extensions.
 * Statuses come from push at once, or from the simulated backend when answering is on.
 */
#include "scriptedadextension.h"

#include <QPointer>

namespace platform {

namespace {
struct Failure {
    QString name; // empty: every operation
    int code;
    int times; // -1: without end
};
struct Script {
    ScriptedAdExtension::Support support = ScriptedAdExtension::Support::Always;
    bool answering = false;
    bool openFails = false;
    QList<Failure> failures;
    // Guarded, so it turns null when the owner deletes the extension.
    QPointer<ScriptedAdExtension> current;
};
Script &script()
{
    static Script s;
    return s;
}
} // namespace

ScriptedAdExtension::ScriptedAdExtension(QObject *parent) : SimulatedAdExtension(parent)
{
}

void ScriptedAdExtension::install(Support support)
{
    script() = Script{};
    script().support = support;
    AdExtension::setFactory(
        [](const QString &, QObject *parent) -> AdExtension * {
            if (script().openFails)
                return nullptr;
            auto *extension = new ScriptedAdExtension(parent);
            script().current = extension;
            return extension;
        },
        [] {
            // Read at the time of the question, so the answer follows the current script.
            switch (script().support) {
            case Support::Always:
                return true;
            case Support::LikeNative:
                return AdExtension::nativeSupported();
            case Support::Never:
                break;
            }
            return false;
        });
}

void ScriptedAdExtension::uninstall()
{
    AdExtension::setFactory({});
    script() = Script{};
}

ScriptedAdExtension *ScriptedAdExtension::current()
{
    return script().current;
}

void ScriptedAdExtension::setOpenFails(bool fails)
{
    script().openFails = fails;
}

void ScriptedAdExtension::setAnswering(bool on)
{
    script().answering = on;
}

void ScriptedAdExtension::failCall(const QString &name, int code, int times)
{
    script().failures.append(Failure{name, code, times});
}

void ScriptedAdExtension::clearFailures()
{
    script().failures.clear();
}

int ScriptedAdExtension::call(const QString &name, const QVariantList &args)
{
    // Recorded before the outcome is known, so failed and unknown operations appear in the counts
    // too.
    m_calls.append(Call{name, args});
    int result = 0;
    QList<Failure> &failures = script().failures;
    for (qsizetype i = 0; i < failures.size(); ++i) {
        Failure &f = failures[i];
        // The first plan that fits wins, and an empty name fits every operation. Plans added later
        // for the same name wait until the earlier one is used up.
        if (!f.name.isEmpty() && f.name != name)
            continue;
        result = f.code;
        // A plan with times 2 goes to 1, then to 0 and is removed; -1 is not counted down and
        // stays. The code is copied out beforehand because removal invalidates f, and the loop
        // ends right after.
        if (f.times > 0 && --f.times == 0)
            failures.removeAt(i);
        break;
    }
    // A planned failure never reaches the simulated backend, so no ad is loaded or shown by it.
    // Without answering, a known operation just returns 0 and changes no simulated state.
    if (result == 0)
        result = script().answering ? SimulatedAdExtension::call(name, args)
                                    : (knows(name) ? 0 : NO_SUCH_OPERATION);
    emit called(name, args, result);
    return result;
}

QStringList ScriptedAdExtension::callNames() const
{
    QStringList names;
    for (const Call &c : m_calls)
        names.append(c.name);
    return names;
}

QList<QVariantList> ScriptedAdExtension::argsOf(const QString &name) const
{
    QList<QVariantList> out;
    for (const Call &c : m_calls)
        if (c.name == name)
            out.append(c.args);
    return out;
}

int ScriptedAdExtension::count(const QString &name) const
{
    int n = 0;
    for (const Call &c : m_calls)
        n += c.name == name;
    return n;
}

void ScriptedAdExtension::push(const QString &code, const QString &text)
{
    emit status(code, text);
}

void ScriptedAdExtension::answer(const QString &code, const QString &text)
{
    // Every status of the simulated backend passes through here, including those from taps and
    // closing, so this one test silences them all. push emits directly and is not affected.
    if (script().answering)
        SimulatedAdExtension::answer(code, text);
}

} // namespace platform
