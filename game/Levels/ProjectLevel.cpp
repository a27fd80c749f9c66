/*
 * Extends the base level's mappings with two fuel keys; "fuel_per_upgrade" binds to fuelPerLevel.
 */
#include "game/Levels/ProjectLevel.h"

void ProjectLevel::AddMappings()
{
    Level::AddMappings();
    AddMapping("base_fuel", &ProjectLevel::baseFuel);
    AddMapping("fuel_per_upgrade", &ProjectLevel::fuelPerLevel);
}
