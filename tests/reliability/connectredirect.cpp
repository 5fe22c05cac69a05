// Preloaded into the real app binary by tst_exits (LD_PRELOAD), so that the app, whose server
// addresses are compiled in, meets the test's own server: a connection to 127.0.0.1 on a port
// named in MURRIN_CONNECT_REDIRECT ("8631=40001,8632=40001") goes to the port it maps to.
#include <arpa/inet.h>
#include <dlfcn.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <cstdlib>
#include <cstring>

namespace {

using Connect = int (*)(int, const sockaddr *, socklen_t);

int redirected(int port)
{
    const char *map = std::getenv("MURRIN_CONNECT_REDIRECT");
    while (map && *map) {
        char *end = nullptr;
        const long from = std::strtol(map, &end, 10);
        if (*end != '=')
            return 0;
        const long to = std::strtol(end + 1, &end, 10);
        if (from == port)
            return int(to);
        map = *end == ',' ? end + 1 : nullptr;
    }
    return 0;
}

} // namespace

extern "C" int connect(int fd, const sockaddr *address, socklen_t length)
{
    static const auto next = reinterpret_cast<Connect>(dlsym(RTLD_NEXT, "connect"));
    if (address && address->sa_family == AF_INET && length >= socklen_t(sizeof(sockaddr_in))) {
        sockaddr_in to;
        std::memcpy(&to, address, sizeof to);
        const int port = redirected(ntohs(to.sin_port));
        if (to.sin_addr.s_addr == htonl(INADDR_LOOPBACK) && port > 0) {
            to.sin_port = htons(uint16_t(port));
            return next(fd, reinterpret_cast<const sockaddr *>(&to), sizeof to);
        }
    }
    return next(fd, address, length);
}
