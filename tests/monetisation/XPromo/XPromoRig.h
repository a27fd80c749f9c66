/*
 * Gives the state machine tests a running application whose analytics, link opening and settings
 * can be inspected. TestStage is a stage fed with data by the test, and XPromoRig reads the
 * results back: each ad_touches schema that analytics recorded becomes a Touch that can be
 * compared as a whole. The rig is made before a manager runs its stages, since its constructor
 * puts the settings in place.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "backend/Dynamic.h"
#include "core/Zazoruze.h"
#include "gameplay/AnalyticsRecorder.h"
#include "monetisation/XPromo/XPromoState.h"
#include "platform/device/UrlLauncher.h"
#include "platform/engine/Application.h"
#include "records/GameSettings/GameSettings.h"
#include "records/GameSettings/GameSettingsManager.h"
#include "support/TestApp.h"
#include "tests/records/GameSettings/DocumentSource.h"

namespace XPromoTest
{

// A stage as a promotion player would write one: it fills its advert data when it starts.
class TestStage final : public QVXPromo::UI::XPromoState
{
public:
    explicit TestStage(std::string appAdData, std::int32_t durationMs = 15000,
                       std::string clickUrl = "https://apps.example.com/other-game")
        : XPromoState("https://media.example.com/promo.mp4", 5000, 3000, durationMs, true, true, std::move(clickUrl)),
          m_data(std::move(appAdData))
    {
    }

    void OnStart() override
    {
        XPromoState::OnStart();
        // Set after the base's OnStart, so nothing done there can overwrite it, and copied rather
        // than moved, so a stage started again has the same data.
        m_appAdData = m_data;
        ++starts;
    }

    int starts = 0;

private:
    std::string m_data;
};

// One `AdTouchesSchema` as analytics received it.
struct Touch
{
    std::string appAdId;
    std::string appAdData;
    std::int32_t stageIndex = 0;
    std::int32_t partitionIndex = 0;

    bool operator==(const Touch&) const = default;
};

// An application with recording analytics, the URL opener and a settings document the test owns.
class XPromoRig
{
public:
    XPromoRig()
    {
        // The manager gets its source before it is registered, so whoever finds it through
        // Zazoruze can already read the document.
        m_settings->Initialise(&m_source);
        QVCore::Zazoruze::InitialiseGameSettingsZazoruze(m_settings);
    }

    TestSupport::TestApp& Test() { return m_app; }
    void Step(int frames = 1) { m_app.Step(frames); }
    // Frames of `TestApp::FRAME_SECONDS` covering `seconds`.
    void StepSeconds(double seconds)
    {
        // Adding 0.5 rounds to the nearest frame instead of cutting off: with 0.02 s frames, a
        // quotient of 94.9999 for 1.9 s still gives 95.
        m_app.Step(static_cast<int>(seconds / TestSupport::TestApp::FRAME_SECONDS + 0.5));
    }
    GameplayTest::AnalyticsRecorder& Analytics() { return *m_analytics; }
    std::shared_ptr<QVGameSettings::GameSettings::GameSettings>& Document() { return m_source.document; }

    std::vector<Touch> Touches() const
    {
        std::vector<Touch> touches;
        for (const auto& event : m_analytics->Schemas("ad_touches"))
        {
            auto field = [&event](const char* key) -> const Dynamic& {
                // The lambda returns a reference, so the empty value for an absent key is static;
                // a local would be gone by the time it is read. The index fields then fall back to
                // -1, which cannot be mistaken for a first index of 0.
                static const Dynamic NONE;
                const Dynamic* value = event.data.Find(key);
                return value != nullptr ? *value : NONE;
            };
            touches.push_back({std::string(field("app_ad_id").AsString()), std::string(field("app_ad_data").AsString()),
                               field("app_ad_stage_index").AsInt32(-1), field("app_ad_partition_index").AsInt32(-1)});
        }
        return touches;
    }
    std::vector<std::string> OpenedUrls() { return m_app.App().Service<Platform::UrlLauncher>().AllowedUrls(); }
    std::size_t UrlRequests() { return m_app.App().Service<Platform::UrlLauncher>().Requests().size(); }

private:
    TestSupport::TestApp m_app;
    std::unique_ptr<GameplayTest::AnalyticsRecorder> m_analytics = std::make_unique<GameplayTest::AnalyticsRecorder>();
    SettingsTest::DocumentSource m_source{std::make_shared<QVGameSettings::GameSettings::GameSettings>()};
    std::shared_ptr<QVGameSettings::GameSettings::GameSettingsManager> m_settings =
        std::make_shared<QVGameSettings::GameSettings::GameSettingsManager>();
};

}
