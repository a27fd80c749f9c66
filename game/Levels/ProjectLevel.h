#pragma once

#include "records/Levels/Level.h"

// The game's level record ("gorsedale_level"): the framework's level plus the fuel the truck starts
// a stage of this level with and what each fuel upgrade adds, both in litres.
class ProjectLevel : public GameRequests::Level
{
public:
    static constexpr const char* OBJECT_TYPE = "gorsedale_level";
    static constexpr float DEFAULT_BASE_FUEL = 19.0f;
    static constexpr float DEFAULT_FUEL_PER_LEVEL = 3.0f;

    float baseFuel = DEFAULT_BASE_FUEL;
    float fuelPerLevel = DEFAULT_FUEL_PER_LEVEL;

protected:
    void AddMappings() override;
};
