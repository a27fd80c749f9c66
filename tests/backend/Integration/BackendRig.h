#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "backend/Queue/Request.h"
#include "backend/Server/ServerEvents.h"
#include "core/Interface/CoreUIInterface.h"
#include "core/SaveData/SaveDataManager.h"
#include "core/UI/CoreUI.h"
#include "core/Zazoruze.h"
#include "platform/engine/Application.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "support/TempDirectory.h"
#include "support/TestApp.h"
#include "support/WallClockWait.h"
#include "tests/backend/Integration/LoopbackClient.h"

namespace BackendTest {

// The back-end client against the loopback back-end on 127.0.0.1: one back-end for the test, and
// "boots" of the app on one data directory, so that a second boot sees what the first one stored.
// A boot builds what start-up builds for the client: save data behind the hub, the client A/B
// groups, `Server` and (optionally) the player handler. Frames are stepped with a fixed delta while
// the real network answers, so waits are bounded by wall-clock time.
class BackendRig {
public:
    static constexpr double FRAME_SECONDS = 0.02;

    BackendRig() = default;
    ~BackendRig() { Shutdown(); }

    BackendRig(const BackendRig&) = delete;
    BackendRig& operator=(const BackendRig&) = delete;

    // Starts the app on the rig's data directory: the client, and the player handler unless told not to.
    void Boot(bool withPlayerHandler = true, std::shared_ptr<const QVServer::Server::ClientABTestScriptable> ab = {},
              QVServer::Server::IServerDelegate* delegate = nullptr)
    {
        Shutdown();
        Platform::ApplicationConfig config;
        config.dataDir = m_root.Path() / "data";
        config.cacheDir = m_root.Path() / "cache";
        config.maximumDeltaSeconds = 10.0;
        m_app = std::make_unique<TestSupport::TestApp>(std::move(config));
        m_saveData = std::make_shared<QVCore::SaveData::SaveDataManager>();
        m_saveData->Initialise(nullptr);
        // The framework canvas, for the pop-ups the client may show.
        Platform::SceneObject* canvas = Platform::SceneObject::Create("Canvas");
        canvas->AddComponent<Platform::Canvas>();
        auto* ui = Platform::SceneObject::Create("Interfaces")->AddComponent<QVCore::Interface::CoreUIInterface>();
        ui->SetCanvas(canvas);
        m_coreUI = std::make_shared<QVCore::UI::CoreUI>();
        m_coreUI->Initialise(ui);
        QVCore::Zazoruze::InitialiseCoreZazoruze(
            {m_saveData, nullptr, {}, nullptr, m_coreUI, nullptr, nullptr, {}, nullptr});
        m_client.Start({.withPlayerHandler = withPlayerHandler, .abScript = std::move(ab), .delegate = delegate});
    }

    // Ends the current app as a pause and quit would (buckets and preferences written).
    void Shutdown()
    {
        if (!m_app) {
            return;
        }
        if (m_saveData) {
            m_saveData->SaveToDisk();
        }
        m_client.Stop();
        m_app.reset();
        m_coreUI.reset();
        m_saveData.reset();
    }

    // Steps frames until `done` holds; false when `wallSeconds` pass first.
    bool StepUntil(const std::function<bool()>& done, double wallSeconds = 10.0)
    {
        return TestSupport::StepUntilWithin([this] { m_app->Step(1, FRAME_SECONDS); }, done, wallSeconds);
    }

    // Steps `seconds` of frame time, letting the network answer meanwhile.
    void StepFor(double seconds)
    {
        const int frames = static_cast<int>(seconds / FRAME_SECONDS + 0.5);
        for (int i = 0; i < frames; ++i) {
            m_app->Step(1, FRAME_SECONDS);
            std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
    }

    // Boots and steps until the player exists on the back-end and in the stored identity.
    void BootWithPlayer()
    {
        Boot();
        ASSERT_TRUE(StepUntil([this] { return m_client.HasPlayer(); }));
    }

    // A signed GET of the player's own record, ready to queue.
    std::shared_ptr<QVServer::Server::Request> PlayerGet() const
    {
        auto request = std::make_shared<QVServer::Server::Request>();
        request->endpoint = "users";
        request->uriObject = m_client.server->GetAuthDetails().authPlayerId;
        return request;
    }

    TestSupport::TestApp& Fixture() { return *m_app; }
    Platform::Application& App() { return m_app->App(); }
    GorsedaleBackend::LoopbackBackend& Backend() { return m_backend.Backend(); }
    QVServer::Server::Server& Client() { return *m_client.server; }
    QVServer::Server::PlayerHandler* Handler() { return m_client.playerHandler.get(); }
    const std::filesystem::path& Root() const { return m_root.Path(); }

private:
    TestSupport::TempDirectory m_root{"qv-backend-integration"};
    LoopbackServer m_backend{{.databaseFile = m_root.Path() / "backend.db"}};
    std::unique_ptr<TestSupport::TestApp> m_app;
    std::shared_ptr<QVCore::SaveData::SaveDataManager> m_saveData;
    std::shared_ptr<QVCore::UI::CoreUI> m_coreUI;
    LoopbackClient m_client;
};

// What the callers of one request heard.
struct Outcome {
    std::vector<Dynamic::Table> errors;
    std::vector<std::shared_ptr<QVServer::Server::ResponseObjectHandler>> finished;
    int Total() const { return static_cast<int>(errors.size() + finished.size()); }
    int Code(std::size_t i = 0) const { return i < errors.size() ? errors[i].Find("code")->AsInt32() : 0; }

    QVServer::Server::QueueCallbacks::ErrorCallback OnError()
    {
        return [this](const Dynamic::Table& error) { errors.push_back(error); };
    }
    QVServer::Server::QueueCallbacks::FinishedCallback OnFinished()
    {
        return [this](std::shared_ptr<QVServer::Server::ResponseObjectHandler> handler) {
            finished.push_back(std::move(handler));
        };
    }
};

}
