#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>

#include "platform/engine/FrameService.h"

namespace Platform {

class Application;
class WebRequest;

enum class NetworkReachability {
    NotReachable = 0,
    ReachableViaCarrierDataNetwork = 1,
    ReachableViaLocalAreaNetwork = 2,
};

// The application's network service: runs every WebRequest's transfer in the background and hands
// finished ones back at the start of a frame (SampleInput), in the order they finished. Made on
// first use through `Application::Service<NetService>()`; WebRequest::Send uses the current
// application's. Transfers still running when the application goes are aborted without completion.
//
// Threads: one network thread per service, started with the first transfer, drives every transfer;
// nothing the main thread sees changes outside SampleInput. libcurl's process-wide set-up is done
// once per process and never undone, so applications made one after another share nothing else.
class NetService : public FrameService {
public:
    struct Settings {
        // Extra trusted certificate authorities (PEM file), beside the system's; empty: system only.
        // The system's authorities are then read from its hashed certificate directory, since a CA
        // file of one's own replaces the system bundle file.
        std::filesystem::path trustedCertificates;
        // Seconds to connect (TLS hand-shake included), > 0.
        double connectTimeoutSeconds = 15.0;
        // Seconds without a byte received (or sent) before the transfer is given up, > 0.
        double stallTimeoutSeconds = 60.0;
        // The largest answer body kept; a larger one ends the transfer with an error.
        uint64_t maxResponseBytes = 64ull * 1024 * 1024;
    };

    explicit NetService(Application& app);
    ~NetService() override;

    // Applies to requests sent from now on. A time-out that is not above 0 keeps its default.
    void Configure(const Settings& settings);
    const Settings& CurrentSettings() const;

    // What the device reports. The desktop default is the local network; hosts and tests may set it
    // (for example, to model a phone without signal). Transfers do not consult it.
    NetworkReachability Reachability() const;
    void SetReachability(NetworkReachability reachability);

    // Transfers sent and not yet handed back.
    int RunningCount() const;

    void SampleInput() override;

    struct Impl;

private:
    // For WebRequest: takes a request into the background, and drops one that was aborted.
    void Start(std::shared_ptr<WebRequest> request);
    void AbortTransfer(uint64_t transferId);

    std::unique_ptr<Impl> m_impl;
    friend class WebRequest;
};

}
