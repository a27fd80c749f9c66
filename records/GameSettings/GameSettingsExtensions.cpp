/*
 * Reads single blocks or flags through pointers that may be null.
 */
#include "records/GameSettings/GameSettingsExtensions.h"

namespace QVGameSettings::GameSettings
{

std::shared_ptr<ForceConnectionSettings>
GameSettingsExtensions::GetForceConnectionSettings(const std::shared_ptr<GameSettings>& settings)
{
    // The result shares ownership, so the block stays valid for the caller even after the settings
    // manager moves on to another document.
    return settings ? settings->forceConnectionSettings : nullptr;
}

std::shared_ptr<AdPlacementProviderWaterfall>
GameSettingsExtensions::GetAdPlacementProviderWaterfallSettings(const std::shared_ptr<GameSettings>& settings)
{
    return settings ? settings->adPlacementProviderWaterfall : nullptr;
}

bool RatingExtension::GetRatingEnabled(const std::shared_ptr<RatingsSettings>& ratings)
{
    return ratings && ratings->enabled;
}

}
