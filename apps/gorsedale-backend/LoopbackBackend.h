#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "apps/gorsedale-backend/BackendFixtures.h"
#include "apps/gorsedale-backend/BackendService.h"
#include "apps/gorsedale-backend/BackendStore.h"
#include "apps/gorsedale-backend/ScriptedAnswers.h"

namespace httplib
{
class Server;
struct Request;
struct Response;
}

namespace GorsedaleBackend
{

struct LoopbackBackendOptions
{
    int port = 0;                           // 0: an ephemeral port, chosen when the server starts
    std::filesystem::path databaseFile;     // SQLite file; empty: a private in-memory database
    std::filesystem::path certificateFile;  // PEM; with keyFile, the server speaks https
    std::filesystem::path keyFile;          // PEM private key of the certificate
    std::filesystem::path fixturesDirectory = DefaultFixturesDirectory();  // empty: no seeding
    std::size_t maxBodyBytes = 1u << 20;                                   // larger request bodies are refused with 413
    // One line per request served: method, path without query, and status (or how it was cut).
    // Called on the server's threads, one call at a time. None: nothing is logged.
    std::function<void(const std::string&)> log;
    // Server clock in epoch milliseconds, called on the server's threads; none: the system clock.
    std::function<std::int64_t()> clock;
};

// The loopback back-end: speaks the back-end's wire format over http or https on 127.0.0.1 and
// serves the endpoints of BackendService from a BackendStore seeded with the fixtures. Requests are
// served on the HTTP library's own threads. Start, Stop and HandleForTest are called by one thread
// at a time; the scripting, counting and ServeStatic operations from any thread, also while serving.
// The first Start ignores SIGPIPE for the process, so that a client that goes away mid-answer
// cannot end it.
//
// For tests it can put scripted answers (statuses, delays, cut connections, stalls, broken bodies)
// in place of the next matching requests, and it counts the requests it has seen.
class LoopbackBackend
{
public:
    explicit LoopbackBackend(LoopbackBackendOptions options = {});
    ~LoopbackBackend();  // stops
    LoopbackBackend(const LoopbackBackend&) = delete;
    LoopbackBackend& operator=(const LoopbackBackend&) = delete;

    // Opens the store, seeds it, binds the port and starts serving. False, with `error` set, when
    // any step fails (nothing is left running). Starting twice does nothing the second time.
    bool Start(std::string& error);
    // Releases every delayed or stalled answer (cutting their connections), closes the connections
    // and stops; the store is kept until destruction. Stopping a stopped server does nothing.
    void Stop();
    bool IsRunning() const { return m_running; }

    int Port() const { return m_port; }
    // "http://127.0.0.1:PORT/" or "https://127.0.0.1:PORT/": the client's base address.
    std::string BaseAddress() const;

    // Test scripting: see ScriptedAnswer. Path without leading "/"; "users" also matches users/abc.
    void Script(std::string method, std::string path, ScriptedAnswer answer, int times = 1);
    void ClearScript();
    // Requests seen (answered or not yet) whose method and path match as for Script.
    std::size_t RequestCount(std::string_view method = {}, std::string_view path = {}) const;
    std::vector<SeenRequest> Seen() const;
    // What the parsed requests asked for (method, path, arguments), in arrival order; empty before
    // the store is opened.
    std::vector<ReceivedRequest> Received() const
    {
        return m_service ? m_service->Received() : std::vector<ReceivedRequest>();
    }
    // Waits until `count` matching requests have been seen; false on time-out.
    bool WaitForRequests(std::size_t count, std::chrono::milliseconds timeout, std::string_view method = {},
                         std::string_view path = {}) const;

    // Serves a fixed body to GET path (no auth), for resources such as web images.
    void ServeStatic(std::string path, std::string body, std::string contentType);

    // The store, for tests that seed or inspect records; null before Start.
    BackendStore* Store() { return m_store.get(); }

    // One request through the back-end without the network, exactly as Start would serve it but
    // without scripting. Needs a store: opens and seeds one on first use when Start has not.
    Answer HandleForTest(const RawRequest& request);

private:
    void Serve(const httplib::Request& request, httplib::Response& response);
    // Waits up to `duration` unless the server is stopping; false when it is.
    bool WaitUnlessStopping(std::chrono::milliseconds duration);
    bool OpenStore(std::string& error);
    void Log(const std::string& line);
    void Cut(const httplib::Request& request);
    std::int64_t Now() const;

    LoopbackBackendOptions m_options;
    std::unique_ptr<BackendStore> m_store;
    std::unique_ptr<BackendService> m_service;
    std::unique_ptr<httplib::Server> m_server;
    std::thread m_thread;
    std::atomic<bool> m_running{false};
    std::atomic<int> m_port{0};
    bool m_https = false;

    ScriptedAnswers m_script;
    mutable std::mutex m_mutex;  // guards m_stopping, m_static and the log sink
    mutable std::condition_variable m_wake;
    bool m_stopping = false;
    std::map<std::string, std::pair<std::string, std::string>, std::less<>> m_static;
};

}
