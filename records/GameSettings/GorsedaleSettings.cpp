/*
 * Binds the JSON keys of the game's own settings block, and of the three blocks nested in it, to
 * their members. The nested blocks are bound as shared pointers, so readers have to test them for
 * null.
 */
#include "records/GameSettings/GorsedaleSettings.h"

namespace QVGameSettings::GameSettings
{

void EconomySettings::AddMappings()
{
    // With the defaults, the stage at index 3 pays 50 + 10 x 3 = 80.
    AddMapping("baseEarnings", &EconomySettings::baseEarnings);
    AddMapping("earningsModifier", &EconomySettings::earningsModifier);
}

void LastChanceSettings::AddMappings()
{
    AddMapping("recoverTimer", &LastChanceSettings::recoverTimer);
    AddMapping("displayAfterPercentageDistance", &LastChanceSettings::displayAfterPercentageDistance);
    AddMapping("timeBeforeNoThanksShown", &LastChanceSettings::timeBeforeNoThanksShown);
}

void SteeringWheelSettings::AddMappings()
{
    AddMapping("enabled", &SteeringWheelSettings::enabled);
    AddMapping("wheelSensitivity", &SteeringWheelSettings::wheelSensitivity);
    AddMapping("maxAngle", &SteeringWheelSettings::maxAngle);
    AddMapping("uiMode", &SteeringWheelSettings::uiMode);
}

// A block holding only "ghostEnabled": true leaves pullDownStrength at 0 and all three nested
// pointers null.
void GorsedaleSettings::AddMappings()
{
    AddMapping("showDistanceRemainingUI", &GorsedaleSettings::showDistanceRemainingUI);
    AddMapping("vehicleCenterOfMassHeight", &GorsedaleSettings::vehicleCenterOfMassHeight);
    AddMapping("pullDownStrength", &GorsedaleSettings::pullDownStrength);
    AddMapping("ghostEnabled", &GorsedaleSettings::ghostEnabled);
    AddMapping("economySettings", &GorsedaleSettings::economySettings);
    AddMapping("lastChanceSettings", &GorsedaleSettings::lastChanceSettings);
    AddMapping("steeringWheelSettings", &GorsedaleSettings::steeringWheelSettings);
}

}
