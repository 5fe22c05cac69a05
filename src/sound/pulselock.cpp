// A connection to the PulseAudio server is ended under the lock of the loop it runs on.
//
// Qt 6.4's PulseAudio engine is a static object: after main has returned (or when its connection
// failed) it calls pa_context_disconnect without taking its threaded mainloop's lock, while that
// loop's thread may be dispatching a reply or an event of the same connection (the server sends
// one to every client whenever a sink changes: a stream starts or ends, a volume key is held).
// The two threads then free the same events and packets: libpulse aborts ("!e->dead",
// "pdispatch.c:307") or the loop's thread spins on a broken list with the lock held, and the
// engine's pa_threaded_mainloop_stop waits for it for ever: the process never ends.
//
// The executable defines pa_context_disconnect itself (with the two calls that tell which loop a
// connection belongs to) ahead of libpulse: a caller that is not the loop's own thread takes the
// loop's lock around libpulse's disconnect. The lock is recursive, so a caller that holds it
// already (GStreamer's sink) changes nothing; the loop's own thread never waits for it.
#include <dlfcn.h>

#include <mutex>
#include <unordered_map>

extern "C" {
struct pa_context;
struct pa_mainloop_api;
struct pa_proplist;
struct pa_threaded_mainloop;
}

namespace {

template <class F> F next(const char *name)
{
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

// Which threaded loop an api belongs to, and which api each connection was made on. Never
// destroyed: libpulse's users end after every other static object.
struct Loops {
    std::mutex mutex;
    std::unordered_map<pa_mainloop_api *, pa_threaded_mainloop *> ofApi;
    std::unordered_map<pa_context *, pa_mainloop_api *> apiOf;
};

Loops &loops()
{
    static Loops *const all = new Loops;
    return *all;
}

void remember(pa_context *context, pa_mainloop_api *api)
{
    if (!context)
        return;
    Loops &l = loops();
    const std::lock_guard guard(l.mutex);
    l.apiOf[context] = api;
}

// The threaded loop the connection runs on, if it runs on one; forgets the connection.
pa_threaded_mainloop *takeLoopOf(pa_context *context)
{
    Loops &l = loops();
    const std::lock_guard guard(l.mutex);
    const auto api = l.apiOf.find(context);
    if (api == l.apiOf.end())
        return nullptr;
    const auto loop = l.ofApi.find(api->second);
    l.apiOf.erase(api);
    return loop == l.ofApi.end() ? nullptr : loop->second;
}

} // namespace

extern "C" {

pa_mainloop_api *pa_threaded_mainloop_get_api(pa_threaded_mainloop *loop)
{
    static const auto real =
        next<pa_mainloop_api *(*)(pa_threaded_mainloop *)>("pa_threaded_mainloop_get_api");
    pa_mainloop_api *api = real(loop);
    if (api) {
        Loops &l = loops();
        const std::lock_guard guard(l.mutex);
        l.ofApi[api] = loop;
    }
    return api;
}

void pa_threaded_mainloop_free(pa_threaded_mainloop *loop)
{
    static const auto real = next<void (*)(pa_threaded_mainloop *)>("pa_threaded_mainloop_free");
    {
        Loops &l = loops();
        const std::lock_guard guard(l.mutex);
        std::erase_if(l.ofApi, [loop](const auto &entry) { return entry.second == loop; });
    }
    real(loop);
}

pa_context *pa_context_new(pa_mainloop_api *api, const char *name)
{
    static const auto real = next<pa_context *(*)(pa_mainloop_api *, const char *)>("pa_context_new");
    pa_context *context = real(api, name);
    remember(context, api);
    return context;
}

pa_context *pa_context_new_with_proplist(pa_mainloop_api *api, const char *name, pa_proplist *properties)
{
    static const auto real =
        next<pa_context *(*)(pa_mainloop_api *, const char *, pa_proplist *)>("pa_context_new_with_proplist");
    pa_context *context = real(api, name, properties);
    remember(context, api);
    return context;
}

void pa_context_disconnect(pa_context *context)
{
    static const auto real = next<void (*)(pa_context *)>("pa_context_disconnect");
    static const auto inThread = next<int (*)(pa_threaded_mainloop *)>("pa_threaded_mainloop_in_thread");
    static const auto lock = next<void (*)(pa_threaded_mainloop *)>("pa_threaded_mainloop_lock");
    static const auto unlock = next<void (*)(pa_threaded_mainloop *)>("pa_threaded_mainloop_unlock");
    pa_threaded_mainloop *loop = takeLoopOf(context);
    if (!loop || inThread(loop)) {
        real(context);
        return;
    }
    lock(loop);
    real(context);
    unlock(loop);
}

} // extern "C"
