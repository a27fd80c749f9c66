/*
 * Checks how impressions, revenue and sessions become conversion values, and when such a value is
 * sent. ConversionRig sets up an application, save data and one component, then observes results
 * in two places: Sent() reads the values that reached the SDK instance, and `logged` collects the
 * ConversionValueSent event. A test hands over a settings document with ReceiveSettings, feeds the
 * component and moves the clock away from the install time. The conversion table holds thresholds,
 * and the value sent is an index into it.
 */
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/Attribution/AttributionManager.h"
#include "core/Attribution/TenjinConversionValue.h"
#include "core/SaveData/SaveDataManager.h"
#include "core/Stats/UseStatsManager.h"
#include "core/Zazoruze.h"
#include "platform/engine/SceneObject.h"
#include "platform/sdk/AttributionSdk.h"
#include "platform/sdk/SdkConfiguration.h"
#include "platform/storage/PreferenceStore.h"
#include "records/GameSettings/GameSettings.h"
#include "records/GameSettings/GameSettingsEvents.h"
#include "support/TempDirectory.h"
#include "support/TestApp.h"

namespace
{

using QVAttribution::Attribution::TenjinConversionValue;
using Method = TenjinConversionValue::ConversionMethod;
using Settings = QVGameSettings::GameSettings::GameSettings;

// The rig's clock starts here, so the time since install is simply the sum of the AdvanceMs calls.
constexpr std::int64_t INSTALL_TIME_MS = 1'700'000'000'000;
constexpr std::int32_t ONE_DAY_MS = 86'400'000;
// The rig stores this as the attribution key and later looks up the SDK instance with it, so both
// uses must stay the same.
constexpr const char* PLACEHOLDER_KEY = "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345";

// A fresh install at a fixed epoch time whose clock the test moves, with save data and use
// statistics in the hub and a conversion-value component over a settings document of the test's.
class ConversionRig
{
public:
    // The application has to exist before its services can be reached, and the save data has to be
    // initialised before the use statistics are given a pointer to it. The component comes last,
    // when the hub is filled.
    ConversionRig()
    {
        Platform::ApplicationConfig config;
        config.dataDir = m_dir.Path() / "data";
        // Captures the shared counter and not its value, so AdvanceMs moves the time that the
        // application reads.
        config.epochMillisecondsClock = [now = m_now] { return *now; };
        m_app = std::make_unique<TestSupport::TestApp>(std::move(config));
        m_app->App().Service<Platform::SdkConfiguration>().Set(Platform::SdkConfiguration::ATTRIBUTION_API_KEY,
                                                               PLACEHOLDER_KEY);
        m_saveData = std::make_shared<QVCore::SaveData::SaveDataManager>();
        m_saveData->Initialise(nullptr);
        m_useStats = std::make_shared<QVCore::Stats::UseStatsManager>();
        m_useStats->Initialise(m_saveData.get());
        QVCore::Zazoruze::InitialiseCoreZazoruze({m_saveData, m_useStats});

        component = Platform::SceneObject::Create("Attribution")->AddComponent<TenjinConversionValue>();
        // Reads the rig's pointer at the call, so a test can replace or reset the document later.
        // It is null until the first ReceiveSettings.
        component->SetSettingsSource([this] { return settings; });
        component->Initialise();
        // Connected after Initialise, so `logged` holds what is announced from here on.
        m_connection = TenjinConversionValue::ConversionValueSent.Connect(
            [this](std::string method, std::int32_t value, float cumulative) {
                logged.push_back({std::move(method), value, cumulative});
            });
    }

    // Installs a settings document with the attribution block and announces it.
    void ReceiveSettings(const char* method, std::int32_t windowMs, std::vector<float> table)
    {
        settings = std::make_shared<Settings>();
        settings->tenjinAttributionSettings = std::make_shared<Settings::TenjinAttributionSettings>();
        settings->tenjinAttributionSettings->conversionMethod = method;
        settings->tenjinAttributionSettings->attributionWindow = windowMs;
        settings->tenjinAttributionSettings->conversionTable = std::move(table);
        // Sent once the document is filled in, because the update itself can make the component
        // calculate and send a value.
        QVGameSettings::GameSettings::GameSettingsEvents::SendGameSettingsUpdatedEvent();
    }

    void AdvanceMs(std::int64_t ms) { *m_now += ms; }
    const std::vector<std::int32_t>& Sent() const { return Instance().ConversionValues(); }
    Platform::AttributionInstance& Instance() const
    {
        return m_app->App().Service<Platform::AttributionSdk>().GetInstance(PLACEHOLDER_KEY);
    }
    Platform::PreferenceStore& Store() { return m_app->App().Service<Platform::PreferenceStore>(); }
    QVCore::Stats::UseStatsManager& UseStats() { return *m_useStats; }

    struct Logged
    {
        std::string method;
        std::int32_t value;
        float cumulative;
    };

    // Created through a scene object; the rig keeps the pointer but does not delete it.
    TenjinConversionValue* component = nullptr;
    std::shared_ptr<Settings> settings;
    std::vector<Logged> logged;

private:
    // Declared before m_app, so the data directory outlives the application that uses it.
    TestSupport::TempDirectory m_dir{"qv-attribution-test"};
    std::shared_ptr<std::int64_t> m_now = std::make_shared<std::int64_t>(INSTALL_TIME_MS);
    std::unique_ptr<TestSupport::TestApp> m_app;
    std::shared_ptr<QVCore::SaveData::SaveDataManager> m_saveData;
    // Holds a raw pointer to the save data, so it is declared after m_saveData and destroyed
    // before it.
    std::shared_ptr<QVCore::Stats::UseStatsManager> m_useStats;
    // Declared last and so destroyed first, while `logged`, which the handler writes to, still
    // exists.
    Platform::EventConnection m_connection;
};

// The result is the index of the last threshold that is not above the value: with 0, 1, 5 and 10,
// a value of 5.0 gives 2 and 4.99 gives 1. Zero is also the answer for a value below the first
// threshold, for an empty table and for absent settings.
TEST(ConversionValueTest, TheValueIsTheHighestThresholdReached)
{
    ConversionRig rig;
    const struct
    {
        std::vector<float> table;
        float value;
        std::int32_t expected;
    } cases[] = {
        {{0.0f, 1.0f, 5.0f, 10.0f}, 5.0f, 2},
        {{0.0f, 1.0f, 5.0f, 10.0f}, 4.99f, 1},
        {{0.0f, 1.0f, 5.0f, 10.0f}, 0.0f, 0},
        {{0.0f, 1.0f, 5.0f, 10.0f}, 100.0f, 3},
        {{0.5f, 1.0f}, 0.2f, 0},
        {{}, 7.0f, 0},
    };
    for (const auto& c : cases)
    {
        rig.ReceiveSettings("revenue", 0, c.table);
        EXPECT_EQ(rig.component->CalculateConversionValue(c.value), c.expected) << c.value;
    }
    rig.settings.reset();
    EXPECT_EQ(rig.component->CalculateConversionValue(7.0f), 0) << "no settings document";
}

// Follows the impression count through the table 0, 1, 2, 5: none gives index 0, one gives 1 and
// two give 2.
TEST(ConversionValueTest, FullScreenImpressionsWithinTheWindowSendTheUpdatedValue)
{
    ConversionRig rig;
    rig.ReceiveSettings("impression", ONE_DAY_MS, {0.0f, 1.0f, 2.0f, 5.0f});
    EXPECT_EQ(rig.component->GetConversionMethod(), Method::IMPRESSION);
    EXPECT_EQ(rig.Sent(), (std::vector<std::int32_t>{0})) << "the settings update sends the current value";

    rig.AdvanceMs(60'000);
    rig.component->EarlyImpressionEvent({.adUnitFormat = "Interstitial", .publisherRevenue = 0.25});
    // An impression without revenue still counts, while the revenue total stays at 0.25.
    rig.component->EarlyImpressionEvent({.adUnitFormat = "Rewarded", .publisherRevenue = std::nullopt});
    EXPECT_EQ(rig.Sent(), (std::vector<std::int32_t>{0, 1, 2}));
    ASSERT_EQ(rig.logged.size(), 3u);
    EXPECT_EQ(rig.logged.back().method, "IMPRESSION");
    EXPECT_EQ(rig.logged.back().value, 2);
    EXPECT_FLOAT_EQ(rig.logged.back().cumulative, 2.0f);

    // A banner adds its revenue only; its impression is not counted.
    rig.component->ImpressionTrackedEvent("banner-unit", {.adUnitFormat = "Banner", .publisherRevenue = 0.5});
    // Through this event an interstitial adds neither an impression nor its 9.0, so the totals are
    // 2 impressions and 0.25 + 0.5 = 0.75 of revenue.
    rig.component->ImpressionTrackedEvent("inter-unit", {.adUnitFormat = "Interstitial", .publisherRevenue = 9.0});
    EXPECT_EQ(rig.Store().GetInt(TenjinConversionValue::TOTAL_IMPRESSIONS_KEY), 2);
    EXPECT_FLOAT_EQ(rig.Store().GetFloat(TenjinConversionValue::TOTAL_REVENUE_KEY), 0.75f);
    EXPECT_EQ(rig.Sent().size(), 3u);

    // After the window the counters go on but nothing is sent or logged.
    rig.AdvanceMs(ONE_DAY_MS);
    // The clock now stands one day and 60 seconds after the install, past the window.
    rig.component->EarlyImpressionEvent({.adUnitFormat = "Interstitial", .publisherRevenue = 0.25});
    EXPECT_EQ(rig.Store().GetInt(TenjinConversionValue::TOTAL_IMPRESSIONS_KEY), 3);
    EXPECT_EQ(rig.Sent().size(), 3u);
    EXPECT_EQ(rig.logged.size(), 3u);
}

TEST(ConversionValueTest, RevenueAndSessionMethodsCountTheirOwnValue)
{
    ConversionRig rig;
    rig.ReceiveSettings("revenue", ONE_DAY_MS, {0.0f, 1.0f, 5.0f, 10.0f});
    rig.component->AddRevenue(4.99f);
    // Brings the total from 4.99 to the 5.0 threshold, so the index goes from 1 to 2.
    rig.component->AddRevenue(0.01f);
    EXPECT_EQ(rig.Sent(), (std::vector<std::int32_t>{0, 1, 2}));
    EXPECT_EQ(rig.logged.back().method, "REVENUE");

    // Here each threshold equals its own index, so the value is the session count itself, capped
    // at the last index, 4.
    rig.ReceiveSettings("session", ONE_DAY_MS, {0.0f, 1.0f, 2.0f, 3.0f, 4.0f});
    const auto sessions = rig.UseStats().GetNumberOfSessions();
    rig.component->DoOnApplicationPause(true);
    // Taken after the settings update and the pause, so that the resume below is measured alone.
    const std::size_t afterSettings = rig.Sent().size();
    rig.component->DoOnApplicationPause(false);
    ASSERT_EQ(rig.Sent().size(), afterSettings + 1) << "a resume sends, a pause does not";
    EXPECT_EQ(rig.Sent().back(), std::min(sessions, 4));
    rig.component->AddImpression();
    EXPECT_EQ(rig.Sent().size(), afterSettings + 1) << "impressions do not send under the session method";

    rig.AdvanceMs(ONE_DAY_MS + 1);
    rig.component->DoOnApplicationPause(false);
    EXPECT_EQ(rig.Sent().size(), afterSettings + 1) << "a resume after the window sends nothing";
}

TEST(ConversionValueTest, NothingIsSentWithoutTheBlockOrWithTheDefaultWindow)
{
    ConversionRig rig;
    // Counted in the store although there are no settings yet; it is the first of the two
    // impressions expected at the end.
    rig.component->AddImpression();
    QVGameSettings::GameSettings::GameSettingsEvents::SendGameSettingsUpdatedEvent();
    EXPECT_TRUE(rig.Sent().empty()) << "no settings document";

    // Moves the clock off the install instant, so that even a window of 0 ms has passed.
    rig.AdvanceMs(1);
    rig.ReceiveSettings("unknown", 0, {0.0f, 1.0f});
    EXPECT_EQ(rig.component->GetConversionMethod(), Method::IMPRESSION) << "an unknown method keeps the last";
    rig.component->AddImpression();
    EXPECT_TRUE(rig.Sent().empty()) << "a window of 0 ms sends nothing";
    EXPECT_EQ(rig.Store().GetInt(TenjinConversionValue::TOTAL_IMPRESSIONS_KEY), 2);
}

// One connection is expected over the start, the pause and the resume together. The instance is
// found by the rig's placeholder key, so the manager has to connect with the key set in the
// configuration.
TEST(ConversionValueTest, TheManagerConnectsTheSdkOnceAndCreatesNoConversionComponent)
{
    ConversionRig rig;
    QVAttribution::Attribution::AttributionManager manager;
    manager.Initialise();
    manager.DoOnApplicationPause(true);
    manager.DoOnApplicationPause(false);
    EXPECT_EQ(rig.Instance().ConnectCount(), 1);
    EXPECT_TRUE(rig.Instance().IsKeyWellFormed());
    EXPECT_TRUE(rig.Sent().empty());
}

}
