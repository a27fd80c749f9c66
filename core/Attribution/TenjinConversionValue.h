#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"

namespace Platform
{
class AttributionInstance;
}
namespace QVGameSettings::GameSettings
{
class GameSettings;
}

namespace QVAttribution::Attribution
{

// Turns the player's accumulated advert revenue, full-screen impressions or sessions into a
// conversion value through the remote threshold table ("tenjinAttributionSettings") and hands it
// to the attribution SDK while the attribution window after install is open. The counters live
// directly in the preference store and keep accumulating outside the window and without settings.
// The advert layer feeds the impressions (`EarlyImpressionEvent`, `ImpressionTrackedEvent`); the
// remote settings update is subscribed at `Initialise` and ends with the component. Main thread
// only.
class TenjinConversionValue : public Platform::Component
{
public:
    enum class ConversionMethod : std::int32_t
    {
        REVENUE = 0,
        IMPRESSION = 1,
        SESSION = 2,
    };

    // The impression data the advert layer passes on.
    struct ImpressionData
    {
        std::string adUnitFormat;                // "Banner", "Interstitial", "Rewarded", ...
        std::optional<double> publisherRevenue;  // revenue of this impression; none counts as 0
    };

    using SettingsSource = std::function<std::shared_ptr<QVGameSettings::GameSettings::GameSettings>()>;

    static constexpr std::string_view TOTAL_REVENUE_KEY = "total_revenue";
    static constexpr std::string_view TOTAL_IMPRESSIONS_KEY = "total_impressions";
    static constexpr const char* ITEM_NAME = "conversion_value";

    // Raised for every value sent, after its "tenjin_conversion" schema event was logged: the
    // method's name, the conversion value and the counted value.
    static inline Platform::Event<std::string, std::int32_t, float> ConversionValueSent;

    void Initialise();
    // Replaces where the remote settings come from (the hub's document by default).
    void SetSettingsSource(SettingsSource source) { m_settingsSource = std::move(source); }

    void DoOnApplicationPause(bool pause);
    void SendConversionValue();
    void GameSettingsUpdatedEvent();
    void SetConversionMethod();
    void EarlyImpressionEvent(const ImpressionData& pendingImpressionData);
    void AddRevenue(float revenue);
    void AddImpression();
    void ImpressionTrackedEvent(const std::string& adUnitId, const ImpressionData& impressionData);
    // The index of the highest threshold not above the value; 0 when none is, or without a table.
    std::int32_t CalculateConversionValue(float value) const;

    ConversionMethod GetConversionMethod() const { return m_conversionMethod; }
    static const char* MethodName(ConversionMethod method);

private:
    std::shared_ptr<QVGameSettings::GameSettings::GameSettings> CurrentSettings() const;

    Platform::AttributionInstance* m_instance = nullptr;
    ConversionMethod m_conversionMethod = ConversionMethod::IMPRESSION;
    bool m_settingsReceived = false;
    SettingsSource m_settingsSource;
    Platform::EventConnection m_settingsConnection;
    Platform::EventConnection m_earlyImpressionConnection;
};

}
