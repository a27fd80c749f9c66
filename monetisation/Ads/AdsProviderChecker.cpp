/*
 * Two methods call each other to step through the names: `CheckProvider` answers through
 * `ProviderCanUseCallback`, which either reports the current name or checks the next.
 */
#include "monetisation/Ads/AdsProviderChecker.h"

#include <utility>

#include "monetisation/Ads/AdsProviderMoPub.h"

namespace QVAds::Ads
{

void AdsProviderChecker::BeginProviderChecks(std::vector<std::string> providers,
                                             ProviderAvailableCallback providerAvailableCallback)
{
    // Both members are stored before the first check because the answer can arrive inside it.
    m_providers = std::move(providers);
    m_providerAvailableCallback = std::move(providerAvailableCallback);
    if (static_cast<std::size_t>(m_index) < m_providers.size())
    {
        CheckProvider(m_providers[static_cast<std::size_t>(m_index)]);
    }
}

void AdsProviderChecker::CheckProvider(const std::string& provider)
{
    if (provider == AdsProviderMoPub::PROVIDER_NAME)
    {
        AdsProviderMoPub::CanUseProvider([this](bool canUse) { ProviderCanUseCallback(canUse); });
        return;
    }
    ProviderCanUseCallback(false);
}

void AdsProviderChecker::ProviderCanUseCallback(bool canUse)
{
    if (canUse)
    {
        if (m_providerAvailableCallback)
        {
            m_providerAvailableCallback(m_providers[static_cast<std::size_t>(m_index)]);
        }
        return;
    }
    // For {"Other", "Mopub"}, index 0 is refused, index 1 is accepted and "Mopub" is reported.
    ++m_index;
    if (static_cast<std::size_t>(m_index) < m_providers.size())
    {
        CheckProvider(m_providers[static_cast<std::size_t>(m_index)]);
    }
}

}
