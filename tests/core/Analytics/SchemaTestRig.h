/*
 * Lets schema tests run a real analytics manager while its posts end up in a vector. The
 * constructor puts save data and settings in place, StartManager builds a manager over the lambdas
 * from Environment, and a test then looks at m_posts or at the debug provider's event list to see
 * what came out. Those lambdas hold a pointer to the fixture, so a manager must not be used once
 * the fixture is gone.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "backend/Queue/Request.h"
#include "core/Analytics/Schemas/AnalyticsManager.h"
#include "core/CoreTestApp.h"
#include "core/SaveData/SaveDataManager.h"
#include "core/Zazoruze.h"
#include "records/GameSettings/FrameworkSettings.h"

namespace SchemaTest
{

// A fresh application with save data in the hub, a clock the test moves, and a stream environment
// that records every post instead of queueing it: `settings` (null = no "firehoseSettings" block),
// `live` and `playerId` are read at each use.
class SchemaRig : public ::testing::Test
{
protected:
    struct Post
    {
        std::shared_ptr<QVServer::Server::Request> request;
        std::function<void(const Dynamic::Table&)> errorCallback;
    };

    // Runs after the member initialisers, so m_app already exists when the save data is
    // initialised and put in the hub.
    SchemaRig()
    {
        m_saveData->Initialise(nullptr);
        QVCore::Zazoruze::InitialiseCoreZazoruze(
            {m_saveData, nullptr, {}, nullptr, nullptr, nullptr, nullptr, {}, nullptr});
        m_settings = std::make_shared<QVGameSettings::GameSettings::FirehoseSettings>();
        m_settings->enabled = true;
        m_settings->countToSend = 0;
        m_settings->apiEndPoint = "https://stream.example.test/events";
    }

    QVAnalytics::Analytics::SchemaStreamEnvironment Environment()
    {
        QVAnalytics::Analytics::SchemaStreamEnvironment environment;
        environment.firehoseSettings = [this] { return m_settings; };
        environment.isLiveEnvironment = [this] { return m_live; };
        environment.playerId = [this] { return m_playerId; };
        environment.post = [this](std::shared_ptr<QVServer::Server::Request> request,
                                  std::function<void(const Dynamic::Table&)> errorCallback) {
            // Nothing is sent or answered here. The error callback is kept beside its request, so
            // a test can act out a failed delivery by calling it.
            m_posts.push_back({std::move(request), std::move(errorCallback)});
        };
        return environment;
    }

    // A manager started as the start-up component starts it, registered in the hub.
    std::shared_ptr<QVAnalytics::Analytics::AnalyticsManager> StartManager()
    {
        // Initialize comes before the registration, so code that finds the manager through the hub
        // gets a started one.
        auto manager = std::make_shared<QVAnalytics::Analytics::AnalyticsManager>(Environment());
        manager->Initialize();
        QVCore::Zazoruze::InitialiseAnalyticsZazoruze(nullptr, manager);
        return manager;
    }

    // Picks the first provider whose dynamic type is DebugProvider, or null if there is none. The
    // pointer is borrowed from the manager's provider list and is not the caller's to delete.
    static const QVAnalytics::Analytics::DebugProvider*
    DebugSink(const QVAnalytics::Analytics::AnalyticsManager& manager)
    {
        for (const auto& provider : manager.Providers())
        {
            if (auto* debug = dynamic_cast<const QVAnalytics::Analytics::DebugProvider*>(provider.get()))
            {
                return debug;
            }
        }
        return nullptr;
    }

    // The event types the debug sink received, in order.
    static std::vector<std::string> LoggedTypes(const QVAnalytics::Analytics::AnalyticsManager& manager)
    {
        std::vector<std::string> types;
        // A manager with no debug sink gives the same empty list as a sink that received nothing.
        if (const auto* debug = DebugSink(manager))
        {
            for (const Dynamic::Table& event : debug->EventList())
            {
                types.emplace_back(Text(event, "event_info_type"));
            }
        }
        return types;
    }

    // A missing key gives "<absent>" instead of an error, so an event without a type keeps its
    // place in LoggedTypes and shows up in a failed comparison.
    static std::string Text(const Dynamic::Table& event, std::string_view key)
    {
        const Dynamic* value = event.Find(key);
        return value != nullptr ? std::string(value->AsString()) : std::string("<absent>");
    }

    static std::int64_t Now() { return s_now; }

    // Static, so the clock lambda below needs no capture. Tests in one process share it, hence the
    // reset in the initialiser of m_app.
    static inline std::int64_t s_now = CoreTest::TestApp::EPOCH_MILLISECONDS;
    // Declared ahead of the save data, so it is built first and destroyed later. The lambda resets
    // the clock before the application can read it, so time moved by one test does not leak into
    // the next.
    CoreTest::TestApp m_app{[] {
        Platform::ApplicationConfig config;
        s_now = CoreTest::TestApp::EPOCH_MILLISECONDS;
        config.epochMillisecondsClock = [] { return s_now; };
        return config;
    }()};
    std::shared_ptr<QVCore::SaveData::SaveDataManager> m_saveData =
        std::make_shared<QVCore::SaveData::SaveDataManager>();
    std::shared_ptr<QVGameSettings::GameSettings::FirehoseSettings> m_settings;
    bool m_live = true;
    std::string m_playerId;
    std::vector<Post> m_posts;
};

}
