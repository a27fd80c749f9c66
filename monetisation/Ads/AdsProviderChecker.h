#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace QVAds::Ads
{

// Walks one advert format's remote provider waterfall and names the first usable provider: only
// "Mopub" is usable, and it answers at once, so the walk ends inside `BeginProviderChecks`. A
// waterfall without a usable name reports nothing. Main thread only.
class AdsProviderChecker
{
public:
    using ProviderAvailableCallback = std::function<void(const std::string& provider)>;

    void BeginProviderChecks(std::vector<std::string> providers, ProviderAvailableCallback providerAvailableCallback);
    void CheckProvider(const std::string& provider);
    void ProviderCanUseCallback(bool canUse);

private:
    std::int32_t m_index = 0;
    ProviderAvailableCallback m_providerAvailableCallback;
    std::vector<std::string> m_providers;
};

}
