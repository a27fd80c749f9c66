#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Event.h"

namespace GorsedaleBackend
{
class LoopbackBackend;
}

namespace Platform
{
class Application;
}

// Which back-end the host's client talks to (`--backend`).
struct HostBackendChoice
{
    enum class Kind
    {
        Embedded,  // a loopback back-end started inside the host (the default)
        Offline,   // none: the device reports no network, so the client sends nothing
        Address,   // another back-end, at `address`
    };
    Kind kind = Kind::Embedded;
    std::string address;  // the base address ("/"-terminated) for Address
    // An authority (PEM) trusted beside the system's, for an https back-end with a certificate of
    // its own (`--backend-ca`); empty: the system's only.
    std::filesystem::path trustedCertificates;
};

// "embedded", "offline", or a base address: https, or plain http to 127.0.0.1, localhost or [::1].
// None, with `error` set, for anything else.
std::optional<HostBackendChoice> ParseHostBackend(std::string_view value, std::string& error);

// The host's back-end for one run: starts the embedded back-end when chosen (on a free 127.0.0.1
// port, its database "gorsedale-backend.sqlite" and its request log "gorsedale-backend.log" in the
// data directory), points the client at the chosen address through the client's process-wide
// override, and writes the summary lines. Main thread only.
class HostBackend
{
public:
    HostBackend();
    ~HostBackend();  // Stop
    HostBackend(const HostBackend&) = delete;
    HostBackend& operator=(const HostBackend&) = delete;

    // Before the framework boots. False, with `error` set, when the embedded back-end cannot start
    // or the address is refused.
    bool Start(const HostBackendChoice& choice, Platform::Application& app, std::string& error);
    // Stops the embedded back-end and clears the override. After the application has quit, so that
    // the client's last requests still find it.
    void Stop();

    // Base address in use; empty when offline or not started.
    const std::string& Address() const { return m_address; }
    // True while a transfer runs or a sent request has not been answered yet: the host then gives
    // each frame a moment of real time, since frames are stepped far faster than real time.
    bool ClientIsWaiting(Platform::Application& app) const;

    // Requests the embedded back-end has seen (0 for the other kinds).
    std::size_t RequestsServed() const;

    // The summary lines, "name: value" each: the back-end used, what the client sent and how it
    // was answered, and whether the player was created or fetched. Read while the application
    // still exists.
    std::vector<std::string> SummaryLines() const;

private:
    HostBackendChoice m_choice;
    std::string m_address;
    std::unique_ptr<GorsedaleBackend::LoopbackBackend> m_embedded;
    bool m_overrideSet = false;
    std::string m_player = "none";  // "created" or "fetched" once the client says so
    Platform::EventConnection m_newPlayer;
    Platform::EventConnection m_gotPlayer;
};
