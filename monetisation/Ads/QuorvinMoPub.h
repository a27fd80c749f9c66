#pragma once

#include <vector>

#include "platform/sdk/AdMediationSdk.h"

namespace QVAds::Ads
{

// The mediated ad networks the mediation SDK starts with: fifteen entries in a fixed order, each a
// predefined entry of the SDK or a generic one naming the network's adapter configuration class.
// The account identifiers and secrets are read from the SDK configuration file (entries
// "admediation.network.<network>.<setting>", see `NETWORK_SETTINGS`); a missing one is sent empty.
// Never logged. Main thread only (reads the current application's configuration).
class QuorvinMoPub
{
public:
    QuorvinMoPub() = delete;

    static constexpr const char* CONFIGURATION_PREFIX = "admediation.network.";

    // A new list on every call.
    static std::vector<Platform::MediatedNetworkConfig> GetMediatedNetworks();
};

}
