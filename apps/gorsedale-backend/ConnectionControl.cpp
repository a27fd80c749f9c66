/*
 * Finds connected sockets of this process by address and shuts them down. ShutDownWhere lists the
 * open descriptors, keeps the sockets that have both a local and a peer address, turns the two
 * into text and port, and cuts those on the given local port that a predicate accepts. The two
 * public functions differ mainly in that predicate. Descriptors are not closed here, so their
 * numbers stay with their owner.
 */
#include "apps/gorsedale-backend/ConnectionControl.h"

#include <charconv>
#include <cstring>
#include <filesystem>
#include <optional>
#include <system_error>
#include <vector>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace GorsedaleBackend
{

namespace
{

struct Endpoint
{
    std::string address;
    int port = -1;
};

// Ports arrive in network byte order, hence ntohs. Other families, such as Unix sockets, give
// nothing and are passed over by the caller.
std::optional<Endpoint> Describe(const sockaddr_storage& storage)
{
    char text[INET6_ADDRSTRLEN] = {};
    if (storage.ss_family == AF_INET)
    {
        const auto& in = reinterpret_cast<const sockaddr_in&>(storage);
        inet_ntop(AF_INET, &in.sin_addr, text, sizeof text);
        return Endpoint{text, ntohs(in.sin_port)};
    }
    if (storage.ss_family == AF_INET6)
    {
        const auto& in6 = reinterpret_cast<const sockaddr_in6&>(storage);
        inet_ntop(AF_INET6, &in6.sin6_addr, text, sizeof text);
        return Endpoint{text, ntohs(in6.sin6_port)};
    }
    return std::nullopt;
}

std::vector<int> OpenDescriptors()
{
    std::vector<int> descriptors;
    std::error_code code;
    for (std::filesystem::directory_iterator it("/proc/self/fd", code), end; !code && it != end; it.increment(code))
    {
        const std::string name = it->path().filename().string();
        int fd = -1;
        const auto [ptr, ec] = std::from_chars(name.data(), name.data() + name.size(), fd);
        if (ec == std::errc() && ptr == name.data() + name.size())
        {
            descriptors.push_back(fd);
        }
    }
    return descriptors;
}

// Shuts down the accepted TCP sockets on localPort whose peer passes `wanted`; the number shut.
template<class Predicate>
int ShutDownWhere(int localPort, Predicate wanted)
{
    int count = 0;
    for (const int fd : OpenDescriptors())
    {
        struct stat info
        {
        };
        // The list is a snapshot: a descriptor may have been closed since, as the one that read
        // the directory itself has. When fstat fails the entry is skipped.
        if (fstat(fd, &info) != 0 || !S_ISSOCK(info.st_mode))
        {
            continue;
        }
        sockaddr_storage local{};
        sockaddr_storage peer{};
        socklen_t localLength = sizeof local;
        socklen_t peerLength = sizeof peer;
        if (getsockname(fd, reinterpret_cast<sockaddr*>(&local), &localLength) != 0 ||
            getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &peerLength) != 0)
        {
            continue;
        }
        const std::optional<Endpoint> localEnd = Describe(local);
        const std::optional<Endpoint> peerEnd = Describe(peer);
        // A client socket of the same process has localPort as its peer port, not its local one,
        // so only the accepted end matches.
        if (localEnd && peerEnd && localEnd->port == localPort && wanted(*peerEnd))
        {
            ::shutdown(fd, SHUT_RDWR);
            ++count;
        }
    }
    return count;
}

}

bool ShutDownConnection(int localPort, const std::string& peerAddress, int peerPort)
{
    return ShutDownWhere(localPort, [&](const Endpoint& peer) {
               return peer.port == peerPort && peer.address == peerAddress;
           }) > 0;
}

void ShutDownConnections(int localPort)
{
    ShutDownWhere(localPort, [](const Endpoint&) { return true; });
}

}
