/*
 * Builds the list of networks the mediation SDK is started with from a fixed table. Each row gives
 * the network's identity and the names of its settings, while the values come from the current
 * application's configuration service. Only the table is kept between calls, so each call reads
 * the configuration again.
 */
#include "monetisation/Ads/QuorvinMoPub.h"

#include <string>

#include "platform/engine/Application.h"
#include "platform/sdk/SdkConfiguration.h"

namespace QVAds::Ads
{

namespace
{

// In the table below each row sets one of `predefined` and `adapterClass` and leaves the other
// null.
struct NetworkEntry
{
    const char* predefined;       // the SDK's predefined entry, or null for a generic one
    const char* adapterClass;     // a generic entry's adapter configuration class
    const char* configurationId;  // the network's part of the configuration names
    // Each name is both the end of the configuration name and the key handed to the adapter, so
    // its exact spelling matters: "appid", "appId", "appID" and "app_id" all occur.
    std::vector<const char*> settings;
};

// Settings always sent empty are blank by design of those networks' adapters.
const std::vector<NetworkEntry>& Entries()
{
    static const std::vector<NetworkEntry> entries = {
        {"AppLovin", nullptr, "applovin", {"sdk_key"}},
        {"Facebook", nullptr, "facebook", {}},
        {"AdMob", nullptr, "admob", {"appid"}},
        {"IronSource", nullptr, "ironsource", {"applicationKey"}},
        {"Tapjoy", nullptr, "tapjoy", {"sdkKey"}},
        {"GameEngineAds", nullptr, "gameengineads", {"gameId"}},
        {"Vungle", nullptr, "vungle", {"appId"}},
        {"Verizon", nullptr, "verizon", {"siteId"}},
        {"AdColony", nullptr, "adcolony", {"appId", "allZoneIds"}},
        {"Chartboost", nullptr, "chartboost", {"appId", "appSignature"}},
        {"Snap", nullptr, "snap", {"appId"}},
        {nullptr, "com.mopub.mobileads.PangleAdapterConfiguration", "pangle", {"app_id"}},
        {nullptr, "com.inmobi.showcase.InMobiAdapterConfiguration", "inmobi", {"accountid"}},
        {nullptr, "com.fyber.mediation.mopub.FyberAdapterConfiguration", "fyber", {"appID"}},
        {nullptr, "com.mopub.mobileads.MyTargetAdapterConfiguration", "mytarget", {}},
    };
    return entries;
}

}

std::vector<Platform::MediatedNetworkConfig> QuorvinMoPub::GetMediatedNetworks()
{
    // Stays null without a current application; the list then keeps its full length, with empty
    // values.
    const Platform::SdkConfiguration* configuration = nullptr;
    if (Platform::Application* app = Platform::Application::Current())
    {
        configuration = &app->Service<Platform::SdkConfiguration>();
    }
    std::vector<Platform::MediatedNetworkConfig> networks;
    networks.reserve(Entries().size());
    for (const NetworkEntry& entry : Entries())
    {
        Platform::MediatedNetworkConfig network;
        // A null pointer must not be assigned to a std::string, so it becomes empty text.
        network.predefinedNetwork = entry.predefined != nullptr ? entry.predefined : "";
        network.adapterConfigurationClassName = entry.adapterClass != nullptr ? entry.adapterClass : "";
        for (const char* setting : entry.settings)
        {
            // For the "admob" row and "appid" this gives "admediation.network.admob.appid".
            const std::string name = std::string(CONFIGURATION_PREFIX) + entry.configurationId + "." + setting;
            network.settings[setting] = configuration != nullptr ? configuration->Value(name) : std::string();
        }
        networks.push_back(std::move(network));
    }
    return networks;
}

}
