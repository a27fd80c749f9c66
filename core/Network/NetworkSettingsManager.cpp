/*
 * Decides whether play may start through a chain of early exits, each of which lets play go on;
 * only a request that passes them all is refused with a pop-up.
 */
#include "core/Network/NetworkSettingsManager.h"

#include <cstdint>
#include <optional>
#include <string>

#include "core/Stats/UseStatsManager.h"
#include "core/UI/PopUpBase.h"
#include "core/UI/PopUpForceConnection.h"
#include "core/UI/RemoteUISettings.h"
#include "core/Zazoruze.h"

namespace QVCore::Utils
{

namespace
{

// Missing statistics count as 0, so only thresholds of 0 or less are then reached. With 5 plays, 2
// boots and 1 session, thresholds of 3, 2 and 2 are not reached, because 1 is below 2.
bool ThresholdsReached(const UI::ForceConnectionRule& rule)
{
    CoreAccess* core = Zazoruze::Core();
    const std::shared_ptr<Stats::UseStatsManager> stats = core != nullptr ? core->GetUseStats() : nullptr;
    const std::int32_t plays = stats ? stats->GetTotalNumberOfPlays() : 0;
    const std::int32_t boots = stats ? stats->GetNumberOfBoots() : 0;
    const std::int32_t sessions = stats ? stats->GetNumberOfSessions() : 0;
    return plays >= rule.showAfterXGames && boots >= rule.showAfterXBoots && sessions >= rule.showAfterXSessions;
}

}

bool NetworkSettingsManager::CheckCanPlay(std::function<void()> closeCallback)
{
    if (!IsInAirplaneMode())
    {
        return true;
    }
    const Interface::CoreUIInterface* delegate = m_delegate.Get();
    if (delegate == nullptr || delegate->GetForceConnectionPopUp().empty())
    {
        return true;
    }
    const std::shared_ptr<UI::RemoteUISettings> remote = UI::RemoteUISettings::Current();
    const std::optional<UI::ForceConnectionRule> rule =
        remote ? remote->GetForceConnectionSettings() : std::optional<UI::ForceConnectionRule>();
    // The missing rule must be tested first, since the later tests dereference it.
    if (!rule || !rule->enabled || !ThresholdsReached(*rule))
    {
        return true;
    }
    if (AnalyticsAccess* analytics = Zazoruze::Analytics())
    {
        analytics->SendEvent(NO_CONNECTION_EVENT);
    }
    // The callback is handed on only here; when play goes on it is dropped without being called.
    UI::PopUpBase::ShowPopup<UI::PopUpForceConnection>(delegate->GetForceConnectionPopUp(), std::move(closeCallback));
    return false;
}

}
