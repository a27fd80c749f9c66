/*
 * Counts advert revenue and impressions, maps the figure chosen by the remote method to a table
 * index and reports that index. Counting and sending are separate: AddRevenue and AddImpression
 * write to the preference store first, and SendConversionValue reads the total back from there.
 * Sending starts only once Initialise has obtained an SDK instance and GameSettingsUpdatedEvent
 * has seen attribution settings; what was counted before then is still part of the stored totals.
 */
#include "core/Attribution/TenjinConversionValue.h"

#include "core/Access/AnalyticsAccess.h"
#include "core/Access/CoreAccess.h"
#include "core/Analytics/Schemas/ClosedSchemas.h"
#include "core/Attribution/TenjinProvider.h"
#include "core/Quorvin.h"
#include "core/Stats/UseStatsManager.h"
#include "core/Utils/TimeUtils.h"
#include "core/Zazoruze.h"
#include "monetisation/Ads/MopubEvents.h"
#include "platform/engine/Application.h"
#include "platform/sdk/AttributionSdk.h"
#include "platform/storage/PreferenceStore.h"
#include "records/GameSettings/GameSettings.h"
#include "records/GameSettings/GameSettingsEvents.h"

namespace QVAttribution::Attribution
{

namespace
{

Platform::PreferenceStore* Store()
{
    Platform::Application* app = Platform::Application::Current();
    return app != nullptr ? &app->Service<Platform::PreferenceStore>() : nullptr;
}

std::shared_ptr<QVCore::Stats::UseStatsManager> UseStats()
{
    const QVCore::CoreAccess* core = QVCore::Zazoruze::Core();
    return core != nullptr ? core->GetUseStats() : nullptr;
}

}

const char* TenjinConversionValue::MethodName(ConversionMethod method)
{
    switch (method)
    {
    case ConversionMethod::REVENUE:
        return "REVENUE";
    case ConversionMethod::IMPRESSION:
        return "IMPRESSION";
    case ConversionMethod::SESSION:
        return "SESSION";
    }
    // Reached only by a value outside the enum, which gets the name of the default method.
    return "IMPRESSION";
}

std::shared_ptr<QVGameSettings::GameSettings::GameSettings> TenjinConversionValue::CurrentSettings() const
{
    return m_settingsSource ? m_settingsSource() : ::Quorvin::GetGameSettings();
}

void TenjinConversionValue::Initialise()
{
    m_settingsConnection = QVGameSettings::GameSettings::GameSettingsEvents::GameSettingsUpdated.Connect(
        [this] { GameSettingsUpdatedEvent(); });
    m_earlyImpressionConnection =
        QVAds::Ads::MopubEvents::EarlyImpression.Connect([this](const QVAds::Ads::MopubImpressionDataWrapper& record) {
            const Platform::AdImpressionData data = record.GetMopubData();
            EarlyImpressionEvent({data.adUnitFormat, data.publisherRevenue});
        });
    // Null without an application; SendConversionValue then returns before it reaches the SDK.
    m_instance = TenjinProvider::GetInstance();
}

void TenjinConversionValue::GameSettingsUpdatedEvent()
{
    const auto settings = CurrentSettings();
    if (!settings || !settings->tenjinAttributionSettings)
    {
        return;
    }
    m_settingsReceived = true;
    // The method must be chosen before the send, or the first value would be worked out by the
    // default method, IMPRESSION.
    SetConversionMethod();
    SendConversionValue();
}

void TenjinConversionValue::SetConversionMethod()
{
    const auto settings = CurrentSettings();
    if (!settings || !settings->tenjinAttributionSettings || !settings->tenjinAttributionSettings->conversionMethod)
    {
        return;
    }
    const std::string& method = *settings->tenjinAttributionSettings->conversionMethod;
    // The match is exact and case-sensitive: "session" selects SESSION, while "Session" or an
    // unknown text keeps the method set before.
    if (method == "revenue")
    {
        m_conversionMethod = ConversionMethod::REVENUE;
    }
    else if (method == "impression")
    {
        m_conversionMethod = ConversionMethod::IMPRESSION;
    }
    else if (method == "session")
    {
        m_conversionMethod = ConversionMethod::SESSION;
    }
}

// Both counters grow, but at most one send follows, since each Add method sends only when the
// active method is its own.
void TenjinConversionValue::EarlyImpressionEvent(const ImpressionData& pendingImpressionData)
{
    AddRevenue(static_cast<float>(pendingImpressionData.publisherRevenue.value_or(0.0)));
    AddImpression();
}

void TenjinConversionValue::ImpressionTrackedEvent(const std::string& adUnitId, const ImpressionData& impressionData)
{
    // Full-screen formats are counted once, when they are about to show.
    if (impressionData.adUnitFormat == "Banner")
    {
        // A banner adds its revenue but no impression, so under IMPRESSION it triggers no send.
        AddRevenue(static_cast<float>(impressionData.publisherRevenue.value_or(0.0)));
    }
}

// The new total is stored before the send, which reads it back from the store; the other order
// would report a total without this advert.
void TenjinConversionValue::AddRevenue(float revenue)
{
    if (Platform::PreferenceStore* store = Store())
    {
        store->SetFloat(TOTAL_REVENUE_KEY, store->GetFloat(TOTAL_REVENUE_KEY, 0.0f) + revenue);
    }
    if (m_conversionMethod == ConversionMethod::REVENUE)
    {
        SendConversionValue();
    }
}

void TenjinConversionValue::AddImpression()
{
    if (Platform::PreferenceStore* store = Store())
    {
        store->SetInt(TOTAL_IMPRESSIONS_KEY, store->GetInt(TOTAL_IMPRESSIONS_KEY, 0) + 1);
    }
    if (m_conversionMethod == ConversionMethod::IMPRESSION)
    {
        SendConversionValue();
    }
}

// Only a resume under SESSION sends from here; the advert methods send as their counters change.
void TenjinConversionValue::DoOnApplicationPause(bool pause)
{
    if (!pause && m_conversionMethod == ConversionMethod::SESSION)
    {
        SendConversionValue();
    }
}

void TenjinConversionValue::SendConversionValue()
{
    const auto settings = CurrentSettings();
    if (m_instance == nullptr || !m_settingsReceived || !settings || !settings->tenjinAttributionSettings)
    {
        return;
    }
    const std::shared_ptr<QVCore::Stats::UseStatsManager> useStats = UseStats();
    // Without use stats the install time counts as 0, so elapsed becomes the whole time since the
    // epoch and the window normally counts as closed. An elapsed time exactly equal to the window
    // still sends.
    const std::int64_t installTime = useStats ? useStats->GetInstallTime() : 0;
    const std::int64_t elapsed = QVCore::Utils::TimeUtils::GetEpochTimeMills() - installTime;
    if (elapsed > settings->tenjinAttributionSettings->attributionWindow)
    {
        return;
    }
    Platform::PreferenceStore* store = Store();
    float value = 0.0f;
    switch (m_conversionMethod)
    {
    case ConversionMethod::REVENUE:
        value = store != nullptr ? store->GetFloat(TOTAL_REVENUE_KEY, 0.0f) : 0.0f;
        break;
    case ConversionMethod::IMPRESSION:
        value = store != nullptr ? static_cast<float>(store->GetInt(TOTAL_IMPRESSIONS_KEY, 0)) : 0.0f;
        break;
    case ConversionMethod::SESSION:
        value = useStats ? static_cast<float>(useStats->GetNumberOfSessions()) : 0.0f;
        break;
    }
    const std::int32_t conversionValue = CalculateConversionValue(value);
    m_instance->UpdateConversionValue(conversionValue);
    if (QVCore::AnalyticsAccess* analytics = QVCore::Zazoruze::Analytics())
    {
        auto schema = std::make_shared<QVAnalytics::Analytics::TenjinConversionSchema>(ITEM_NAME);
        schema->SetDescription(MethodName(m_conversionMethod));
        schema->SetValue(conversionValue);
        schema->SetCummulativeValue(value);
        analytics->AddEvent(std::shared_ptr<QVAnalytics::Analytics::ClosedSchema>(std::move(schema)));
    }
    ConversionValueSent.Send(MethodName(m_conversionMethod), conversionValue, value);
}

// Walks from the last threshold down, so the table must ascend for the result to be the highest
// one reached. With {0, 5, 20} and a value of 7, 20 is too high, 5 fits and the result is 1. A
// value below every threshold gives 0, the same as reaching only the first.
std::int32_t TenjinConversionValue::CalculateConversionValue(float value) const
{
    const auto settings = CurrentSettings();
    if (!settings || !settings->tenjinAttributionSettings)
    {
        return 0;
    }
    const std::vector<float>& table = settings->tenjinAttributionSettings->conversionTable;
    // i stays one above the index it tests because an unsigned counter cannot go below 0; an empty
    // table skips the loop.
    for (std::size_t i = table.size(); i > 0; --i)
    {
        if (table[i - 1] <= value)
        {
            return static_cast<std::int32_t>(i - 1);
        }
    }
    return 0;
}

}
