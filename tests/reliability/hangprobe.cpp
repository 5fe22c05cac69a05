// Hangs on purpose, for the test of the test guard: in this process and in a child process of its
// own, two named threads each hold one lock and wait for the other's, for ever.
#include <pthread.h>
#include <spawn.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <mutex>
#include <thread>

extern char **environ;

namespace {
std::mutex g_first;
std::mutex g_second;
std::atomic<int> g_holding{0};

[[gnu::noinline]] void hangProbeTakeBoth(std::mutex &mine, std::mutex &theirs)
{
    std::lock_guard<std::mutex> held(mine);
    ++g_holding;
    while (g_holding.load() < 2)
        std::this_thread::yield();
    std::lock_guard<std::mutex> never(theirs);
}
} // namespace

// hang_probe <pid file> [child]: each process appends its id to the file before it hangs.
int main(int argc, char **argv)
{
    if (argc < 2)
        return 2;
    if (argc == 2) {
        char *childArgs[] = {argv[0], argv[1], const_cast<char *>("child"), nullptr};
        pid_t child = 0;
        if (posix_spawn(&child, "/proc/self/exe", nullptr, nullptr, childArgs, environ) != 0)
            return 3;
    }
    if (FILE *f = std::fopen(argv[1], "a")) {
        std::fprintf(f, "%d\n", int(getpid()));
        std::fclose(f);
    }
    std::thread worker([] {
        pthread_setname_np(pthread_self(), "probe-worker");
        hangProbeTakeBoth(g_second, g_first);
    });
    hangProbeTakeBoth(g_first, g_second);
    worker.join();
    return 0;
}
