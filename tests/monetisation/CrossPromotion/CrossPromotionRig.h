#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "backend/Cache/ResponseObjectHandler.h"
#include "backend/Cache/ServerCache.h"
#include "backend/JSON.h"
#include "backend/ServerObjects/ServerObjectFactory.h"
#include "core/SaveData/SaveDataManager.h"
#include "core/Zazoruze.h"
#include "platform/device/Reachability.h"
#include "platform/engine/Application.h"
#include "records/GameSettings/GameSettings.h"
#include "records/GameSettings/GameSettingsManager.h"
#include "support/TempDirectory.h"
#include "support/TestApp.h"
#include "tests/records/GameSettings/DocumentSource.h"

namespace CrossPromotionTest
{

// One promo of an answer: its id, the id of its location record and its members.
struct PromoEntry
{
    std::string id;
    std::string locationId;
    std::string video;
    std::string status = "active";
};

// One location record of an answer: its id, name and custom settings (JSON object text).
struct LocationEntry
{
    std::string id;
    std::string name;
    std::string customSettings = "{}";
    bool dailyReset = false;
    bool showAds = true;
};

// The resources of a campaign answer: the promos as hits in the order given, the locations as
// helper objects.
inline std::string AnswerJson(const std::vector<PromoEntry>& promos, const std::vector<LocationEntry>& locations)
{
    std::string hits;
    std::string order;
    for (const PromoEntry& promo : promos)
    {
        hits.append(hits.empty() ? "" : ",").append("\"").append(promo.id).append("\": {\"object_id\": \"");
        hits.append(promo.id).append(R"(", "object_type": "cross_promotion_ad", "location_id": ")");
        hits.append(promo.locationId).append(R"(", "name": ")").append(promo.id);
        hits.append(R"(", "video_url": ")").append(promo.video).append(R"(", "status": ")").append(promo.status);
        hits.append(R"(", "loop_count": 1, "timer_ms": 4000, "actioned_url": "https://apps.example.com/)");
        hits.append(promo.id).append(R"(", "backup_image_url": "promo/)").append(promo.id).append(".png\"}");
        order.append(order.empty() ? "\"" : ",\"").append(promo.id).append("\"");
    }
    std::string helpers;
    for (const LocationEntry& location : locations)
    {
        helpers.append(helpers.empty() ? "" : ",").append("\"").append(location.id);
        helpers.append("\": {\"object_id\": \"").append(location.id);
        helpers.append(R"(", "object_type": "cross_promotion_location", "name": ")").append(location.name);
        helpers.append(R"(", "mute": true, "show_ads": )").append(location.showAds ? "true" : "false");
        helpers.append(R"(, "daily_reset": )").append(location.dailyReset ? "true" : "false");
        helpers.append(R"(, "custom_settings": )").append(location.customSettings).append("}");
    }
    std::string json = "{\"hits\": {";
    json.append(hits).append("}, \"order\": [").append(order).append("], \"helper_objects\": {");
    return json.append(helpers).append("}}");
}

// An application restarted at will over one data directory, with save data in the hub, online,
// on the test's epoch clock. No back-end: answers are handed over as the client parses them.
class RestartRig
{
public:
    static constexpr std::int64_t DAY_MS = 86400000;
    // Noon UTC; the test app's local time is UTC.
    static constexpr std::int64_t START_MS = 1767009600000;

    RestartRig() { QVServer::Server::RegisterFrameworkServerObjects(); }
    ~RestartRig() { Shutdown(); }

    void Boot()
    {
        Shutdown();
        Platform::ApplicationConfig config;
        config.dataDir = m_root.Path() / "data";
        config.cacheDir = m_root.Path() / "cache";
        config.epochMillisecondsClock = [this] { return m_now; };
        m_app = std::make_unique<TestSupport::TestApp>(std::move(config));
        m_saveData = std::make_shared<QVCore::SaveData::SaveDataManager>();
        m_saveData->Initialise(nullptr);
        QVCore::Zazoruze::InitialiseCoreZazoruze(
            {m_saveData, nullptr, {}, nullptr, nullptr, nullptr, nullptr, {}, nullptr});
        SetOnline(true);
    }

    void Shutdown()
    {
        if (m_saveData)
        {
            m_saveData->Save();
        }
        m_saveData.reset();
        m_settings.reset();
        m_app.reset();
    }

    std::shared_ptr<QVServer::Server::ResponseObjectHandler> Answer(const std::string& resourcesJson)
    {
        const Dynamic resources = QVServer::JSON::JsonDecode(resourcesJson);
        EXPECT_TRUE(resources.IsTable()) << resourcesJson;
        // A cache per answer: a promo changed under the same id must not be shadowed by its older copy.
        m_caches.push_back(std::make_unique<QVServer::Server::ServerCache>());
        return std::make_shared<QVServer::Server::ResponseObjectHandler>(resources.IsTable() ? *resources.AsTable()
                                                                                             : Dynamic::Table(),
                                                                         m_caches.back().get());
    }

    void SetOnline(bool online)
    {
        m_app->App().Service<Platform::Reachability>().Set(online ? Platform::NetworkType::Wifi
                                                                  : Platform::NetworkType::None);
    }

    // Puts a settings document with this cross-promotion block in force.
    void InstallSettings(std::shared_ptr<QVGameSettings::GameSettings::CrossPromotionSettings> block)
    {
        m_settingsSource.document = std::make_shared<QVGameSettings::GameSettings::GameSettings>();
        m_settingsSource.document->crossPromotionSettings = std::move(block);
        m_settings = std::make_shared<QVGameSettings::GameSettings::GameSettingsManager>();
        m_settings->Initialise(&m_settingsSource);
        QVCore::Zazoruze::InitialiseGameSettingsZazoruze(m_settings);
    }

    QVCore::CoreAccess& Core() { return *QVCore::Zazoruze::Core(); }
    Platform::Application& App() { return m_app->App(); }
    std::filesystem::path DataDirectory() const { return m_root.Path() / "data"; }

    std::int64_t m_now = START_MS;

private:
    TestSupport::TempDirectory m_root{"qv-cross-promotion"};
    std::vector<std::unique_ptr<QVServer::Server::ServerCache>> m_caches;
    std::unique_ptr<TestSupport::TestApp> m_app;
    std::shared_ptr<QVCore::SaveData::SaveDataManager> m_saveData;
    SettingsTest::DocumentSource m_settingsSource;
    std::shared_ptr<QVGameSettings::GameSettings::GameSettingsManager> m_settings;
};

}
