#pragma once

#include <memory>

#include "records/GameSettings/GameSettings.h"

namespace QVGameSettings::GameSettings
{

// Null-safe accessors of single blocks. No caller in this system.
class GameSettingsExtensions
{
public:
    GameSettingsExtensions() = delete;

    // The block, or null when the document or the block is absent.
    static std::shared_ptr<ForceConnectionSettings>
    GetForceConnectionSettings(const std::shared_ptr<GameSettings>& settings);
    static std::shared_ptr<AdPlacementProviderWaterfall>
    GetAdPlacementProviderWaterfallSettings(const std::shared_ptr<GameSettings>& settings);
};

class RatingExtension
{
public:
    RatingExtension() = delete;

    // The block's `enabled`; false without a block.
    static bool GetRatingEnabled(const std::shared_ptr<RatingsSettings>& ratings);
};

}
