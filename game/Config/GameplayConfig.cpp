/*
 * Supplies the game's tuning values from two places: a local instance read from JSON and a block
 * of the remote settings that three getters prefer. FromJson begins with a default-constructed
 * object, overwrites the floats listed in a key-to-member table, then the one boolean. Instance,
 * SetInstance and Load leave finding and holding that object to ConfigAssets. The getters ask
 * GetGSDSettings afresh on each call and the setter writes into the same block, so a value set
 * there shows up in the next read.
 */
#include "game/Config/GameplayConfig.h"

#include "core/Quorvin.h"
#include "game/Config/ConfigAssets.h"
#include "records/GameSettings/GameSettings.h"
#include "records/GameSettings/GorsedaleSettings.h"

namespace
{

struct FloatField
{
    std::string_view key;
    float GameplayConfig::*field;
};

// A float member without a row here is not read from the asset and stays at its default.
constexpr FloatField FLOAT_FIELDS[] = {
    {"minDistFromGround", &GameplayConfig::minDistFromGround},
    {"respawnHeight", &GameplayConfig::respawnHeight},
    {"minSpeedForFuelPopup", &GameplayConfig::minSpeedForFuelPopup},
    {"maxDistFromSpline", &GameplayConfig::maxDistFromSpline},
    {"minDistFromSpline", &GameplayConfig::minDistFromSpline},
    {"truckFlippedTimeOut", &GameplayConfig::truckFlippedTimeOut},
    {"minAngleForFlippedOver", &GameplayConfig::minAngleForFlippedOver},
    {"pullDownStrength", &GameplayConfig::pullDownStrength},
    {"respawnBackDist", &GameplayConfig::respawnBackDist},
    {"vehicleCenterOfMassHeight", &GameplayConfig::vehicleCenterOfMassHeight},
    {"fuelRewardOnRecover", &GameplayConfig::fuelRewardOnRecover},
};

}

std::shared_ptr<GameplayConfig> GameplayConfig::Instance()
{
    return ConfigAssets::KeptOrLoad<GameplayConfig>();
}

void GameplayConfig::SetInstance(std::shared_ptr<GameplayConfig> instance)
{
    ConfigAssets::Keep(std::move(instance));
}

std::shared_ptr<GameplayConfig> GameplayConfig::Load()
{
    return ConfigAssets::LoadFirst<GameplayConfig>();
}

std::shared_ptr<QVGameSettings::GameSettings::GorsedaleSettings> GameplayConfig::GetGSDSettings()
{
    const std::shared_ptr<QVGameSettings::GameSettings::GameSettings> settings = Quorvin::GetGameSettings();
    return settings != nullptr ? settings->gorsedaleSettings : nullptr;
}

float GameplayConfig::GetVehicleCenterOfMassHeight() const
{
    const auto block = GetGSDSettings();
    return block != nullptr ? block->vehicleCenterOfMassHeight : vehicleCenterOfMassHeight;
}

float GameplayConfig::GetPullDownStrength() const
{
    const auto block = GetGSDSettings();
    return block != nullptr ? block->pullDownStrength : pullDownStrength;
}

bool GameplayConfig::GetShowDistanceText() const
{
    const auto block = GetGSDSettings();
    return block != nullptr ? block->showDistanceRemainingUI : showDistanceRemainingUI;
}

// The local field is left alone: with a block present, setting 0.4 makes the getter return 0.4,
// while without one the getter still gives the local field, 0.57 by default.
void GameplayConfig::SetVehicleCenterOfMassHeight(float height)
{
    if (const auto block = GetGSDSettings())
    {
        block->vehicleCenterOfMassHeight = height;
    }
}

std::shared_ptr<GameplayConfig> GameplayConfig::FromJson(std::string_view text)
{
    // The table pointer refers into this holder, so the holder has to live until the last lookup
    // below.
    Dynamic holder;
    const Dynamic::Table* table = ConfigAssets::DecodeObject(text, holder);
    if (table == nullptr)
    {
        return nullptr;
    }
    auto config = std::make_shared<GameplayConfig>();
    for (const FloatField& entry : FLOAT_FIELDS)
    {
        const Dynamic* value = table->Find(entry.key);
        if (value != nullptr && value->IsNumber())
        {
            (*config).*entry.field = value->AsFloat();
        }
    }
    if (const Dynamic* value = table->Find("showDistanceRemainingUI"))
    {
        config->showDistanceRemainingUI = value->AsBool(config->showDistanceRemainingUI);
    }
    return config;
}
