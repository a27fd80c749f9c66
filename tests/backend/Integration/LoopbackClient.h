#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "apps/gorsedale-backend/LoopbackBackend.h"
#include "backend/Player/ClientABTestSystem.h"
#include "backend/Player/PlayerHandler.h"
#include "backend/Queue/Server.h"
#include "backend/Queue/ServerSettings.h"
#include "core/Zazoruze.h"

namespace BackendTest {

// The loopback back-end on 127.0.0.1, with the client's base address pointed at it while it lives.
// A back-end that does not start fails the test with the reason.
class LoopbackServer {
public:
    explicit LoopbackServer(GorsedaleBackend::LoopbackBackendOptions options) : m_backend(std::move(options))
    {
        std::string error;
        m_started = m_backend.Start(error);
        if (!m_started) {
            ADD_FAILURE() << "loopback back-end did not start: " << error;
        }
        QVServer::Server::ServerSettings::SetBaseAddressOverride(m_backend.BaseAddress());
    }

    ~LoopbackServer()
    {
        m_backend.Stop();
        QVServer::Server::ServerSettings::SetBaseAddressOverride(std::nullopt);
    }

    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    bool Started() const { return m_started; }
    GorsedaleBackend::LoopbackBackend& Backend() { return m_backend; }
    const GorsedaleBackend::LoopbackBackend& Backend() const { return m_backend; }

private:
    GorsedaleBackend::LoopbackBackend m_backend;
    bool m_started = false;
};

// The client services start-up builds over the hub: the client A/B groups, `Server` and, when
// asked, the player handler, registered in `Zazoruze`. Save data must be registered first.
struct LoopbackClient {
    struct Options {
        bool withPlayerHandler = true;
        std::shared_ptr<const QVServer::Server::ClientABTestScriptable> abScript;
        QVServer::Server::IServerDelegate* delegate = nullptr;
        // Drops the client's stored answers before the player handler can read them.
        bool emptyCache = false;
    };

    void Start(Options options)
    {
        ab = std::make_shared<QVServer::Server::ClientABTestSystem>();
        ab->Initialise(std::move(options.abScript));
        server = std::make_shared<QVServer::Server::Server>();
        server->Initialise(options.delegate);
        if (options.emptyCache) {
            server->NukeLocalCache();
        }
        if (options.withPlayerHandler) {
            playerHandler = std::make_shared<QVServer::Server::PlayerHandler>();
            playerHandler->Initialise(server, {}, ab);
        }
        QVCore::Zazoruze::InitialiseServerZazoruze(server, ab, playerHandler);
    }

    // Ends them before the application goes, handler first.
    void Stop()
    {
        playerHandler.reset();
        server.reset();
        ab.reset();
    }

    // Whether the back-end has made the player and the client stored its identity.
    bool HasPlayer() const { return server != nullptr && !server->GetAuthDetails().authPlayerId.empty(); }

    std::shared_ptr<QVServer::Server::ClientABTestSystem> ab;
    std::shared_ptr<QVServer::Server::Server> server;
    std::shared_ptr<QVServer::Server::PlayerHandler> playerHandler;
};

}
