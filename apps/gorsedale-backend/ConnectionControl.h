#pragma once

#include <string>

namespace GorsedaleBackend
{

// Cuts connections that the HTTP library accepted, which it does not expose: the process's open
// sockets are looked up by their addresses (Linux, through /proc/self/fd) and shut down in both
// directions, so the library's next read or write fails and it closes the socket itself. Any
// thread.

// The accepted connection whose local port is `localPort` and whose peer is `peerAddress`:`peerPort`.
// False when no such socket is open.
bool ShutDownConnection(int localPort, const std::string& peerAddress, int peerPort);

// Every accepted connection on `localPort` (the listening socket itself has no peer and is left).
void ShutDownConnections(int localPort);

}
