#pragma once

#include <memory>
#include <string_view>

namespace QVGameSettings::GameSettings
{
class GorsedaleSettings;
}

// The game's local tuning: recovery, respawn, flip detection, the path-following limits and the
// out-of-fuel pop-up. A data asset under "Config" (assets/Config/GameplayConfig.json); the
// constructor's values are the defaults of fields a file leaves out. Three values prefer the game's
// block of the remote settings whenever that block is present; every other field is local and read
// directly from `Instance()`. Main thread only.
class GameplayConfig
{
public:
    float minDistFromGround = 0.0f;
    // Height above the stage path at which the truck is put back on it.
    float respawnHeight = 3.0f;
    // Signed speed below which an empty, coasting truck counts as stopped for the fuel pop-up.
    float minSpeedForFuelPopup = 1.0f;
    // Distance from the path that starts the off-course recovery; also the look-ahead's limit.
    float maxDistFromSpline = 30.0f;
    // Distance from the path within which the nearest path position is a good recovery point.
    float minDistFromSpline = 5.0f;
    // Seconds beyond the flip angle before a flip is reported.
    float truckFlippedTimeOut = 2.0f;
    float minAngleForFlippedOver = 100.0f;
    float pullDownStrength = 0.001f;
    // Distance along the path taken off a requested respawn distance.
    float respawnBackDist = 10.0f;
    float vehicleCenterOfMassHeight = 0.57f;
    // Fuel multiplier of the refill after a recovery from a flip.
    float fuelRewardOnRecover = 0.5f;
    bool showDistanceRemainingUI = false;

    // The kept instance; loads it when absent, so null only while "Config" holds no such asset.
    static std::shared_ptr<GameplayConfig> Instance();
    static void SetInstance(std::shared_ptr<GameplayConfig> instance);
    // Keeps the first asset of the type under "Config" in path order (none when there is none).
    static std::shared_ptr<GameplayConfig> Load();

    // The remote block's value when the block is present (a block without the key gives 0 or false,
    // not the local value); otherwise the local field. Read at every call, so a settings refresh
    // takes effect at once.
    float GetVehicleCenterOfMassHeight() const;
    float GetPullDownStrength() const;
    bool GetShowDistanceText() const;
    // The game's block of the current remote document; null without a document or block.
    static std::shared_ptr<QVGameSettings::GameSettings::GorsedaleSettings> GetGSDSettings();
    // Overwrites the present remote block's value in memory; nothing without a block.
    static void SetVehicleCenterOfMassHeight(float height);

    // The asset of a JSON object; fields it lacks or gives with the wrong kind keep their defaults.
    // Null when the text is not a JSON object.
    static std::shared_ptr<GameplayConfig> FromJson(std::string_view text);
};
