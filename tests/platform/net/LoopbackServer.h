#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <httplib.h>

#include "support/TestApp.h"

namespace NetTest {

// An HTTP(S) server on 127.0.0.1 with an ephemeral port, answering on its own threads for one test.
// Routes are added through Http() before Start. Handlers that must keep a transfer waiting call
// Hold, which returns when the test ends, so that the server never outlives its test.
class LoopbackServer {
public:
    LoopbackServer() : m_server(std::make_unique<httplib::Server>()) {}
    LoopbackServer(const std::filesystem::path& certificate, const std::filesystem::path& key)
        : m_server(std::make_unique<httplib::SSLServer>(certificate.c_str(), key.c_str())), m_scheme("https")
    {}
    ~LoopbackServer()
    {
        {
            std::lock_guard lock(m_mutex);
            m_released = true;
        }
        m_releasedChanged.notify_all();
        m_server->stop();
        if (m_thread.joinable()) {
            m_thread.join();
        }
    }
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    httplib::Server& Http() { return *m_server; }

    void Start()
    {
        // One answer per connection: a connection kept open would hold the server's stop for its
        // keep-alive time.
        m_server->set_keep_alive_max_count(1);
        m_port = m_server->bind_to_any_port("127.0.0.1");
        ASSERT_GT(m_port, 0);
        m_thread = std::thread([this] { m_server->listen_after_bind(); });
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!m_server->is_running() && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_TRUE(m_server->is_running());
    }

    std::string Url(const std::string& path) const
    {
        return m_scheme + "://127.0.0.1:" + std::to_string(m_port) + path;
    }

    // Waits until the test ends (or `limit` passes).
    void Hold(std::chrono::milliseconds limit = std::chrono::seconds(10))
    {
        std::unique_lock lock(m_mutex);
        m_releasedChanged.wait_for(lock, limit, [this] { return m_released; });
    }

private:
    std::unique_ptr<httplib::Server> m_server;
    std::string m_scheme = "http";
    int m_port = 0;
    std::thread m_thread;
    std::mutex m_mutex;
    std::condition_variable m_releasedChanged;
    bool m_released = false;
};

// Every value of a request header, in the order sent.
inline std::vector<std::string> HeaderValues(const httplib::Request& request, const std::string& name)
{
    std::vector<std::string> values;
    for (size_t i = 0; i < request.get_header_value_count(name.c_str()); ++i) {
        values.push_back(request.get_header_value(name.c_str(), i));
    }
    return values;
}

// Steps frames until `condition` holds or `limitSeconds` of real time pass; false on time-out.
inline bool StepUntil(TestSupport::TestApp& app, const std::function<bool()>& condition, double limitSeconds = 10.0)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(limitSeconds);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        app.Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

}
