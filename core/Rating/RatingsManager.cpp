/*
 * Sends a rating request through a chain of gates: the saved flag, the remote settings, the play
 * statistics and the delegate's template path. The first gate that fails ends the request and
 * leaves the flag alone, so a later call starts over. Only after a pop-up has opened does it
 * receive the settings, and the flag is then set.
 */
#include "core/Rating/RatingsManager.h"

#include "core/Access/CoreAccess.h"
#include "core/Quorvin.h"
#include "core/Rating/RatePopUp.h"
#include "core/Rating/RatingInterface.h"
#include "core/SaveData/FrameworkBuckets.h"
#include "core/Stats/UseStatsManager.h"
#include "core/Zazoruze.h"
#include "records/GameSettings/FrameworkSettings.h"
#include "records/GameSettings/GameSettings.h"

namespace QVRating::Rating
{

using QVCore::SaveData::BucketRating;

void RatingsManager::Initialise(Platform::Ref<QVRating::Interface::RatingInterface> del)
{
    m_delegate = del;
}

std::shared_ptr<QVGameSettings::GameSettings::GameSettings> RatingsManager::CurrentSettings() const
{
    // The fallback applies just when no source is set; a source that returns null is taken at its
    // word.
    return m_settingsSource ? m_settingsSource() : ::Quorvin::GetGameSettings();
}

void RatingsManager::TryShowRatingsPopUp()
{
    if (::Quorvin::GetBool(BucketRating::RATING_SHOWN, false))
    {
        return;
    }
    std::shared_ptr<QVGameSettings::GameSettings::GameSettings> settings = CurrentSettings();
    if (!settings || !settings->ratingsSettings || !settings->ratingsSettings->enabled)
    {
        return;
    }
    const QVCore::CoreAccess* core = QVCore::Zazoruze::Core();
    const std::shared_ptr<QVCore::Stats::UseStatsManager> useStats = core != nullptr ? core->GetUseStats() : nullptr;
    // Players who installed an earlier version are never asked; without statistics neither.
    if (!useStats || useStats->GetHasBeenUpdated() ||
        useStats->GetTotalNumberOfPlays() < settings->ratingsSettings->showAfterXGames)
    {
        // With showAfterXGames at 3, a player with 2 plays stops here and one with 3 goes on.
        return;
    }
    const QVRating::Interface::RatingInterface* delegate = m_delegate.Get();
    const std::optional<std::string> path = delegate != nullptr ? delegate->GetRatingTemplateObject() : std::nullopt;
    if (!path)
    {
        return;
    }
    QVRating::UI::RatePopUp* popUp = QVCore::UI::PopUpBase::ShowPopup<QVRating::UI::RatePopUp>(*path, {});
    if (popUp == nullptr)
    {
        // The flag is still false here, so a failed opening does not use up the one prompt.
        return;
    }
    // The move empties the local pointer, so reads of the settings have to stay above.
    popUp->SetSettings(std::move(settings));
    ::Quorvin::SetBool(BucketRating::RATING_SHOWN, true);
}

}
