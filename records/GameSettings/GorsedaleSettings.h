#pragma once

#include <cstdint>
#include <memory>

#include "backend/ServerObjects/ServerObjectBase.h"

namespace QVGameSettings::GameSettings
{

// The game's own block of the remote settings document, "gorsedaleSettings": driving, stage
// earnings, the last-chance offers and the on-screen steering wheel. Its nested blocks are null
// until the document carries them; a present nested block starts from the defaults below. Main
// thread only.

// "economySettings": a completed stage pays baseEarnings + earningsModifier x (its 0-based index
// over all stages).
class EconomySettings : public QVServer::Server::ServerObjectBase
{
public:
    std::int32_t baseEarnings = 50;  // soft currency of the very first stage
    float earningsModifier = 10.0f;  // soft currency added per stage after it

protected:
    void AddMappings() override;
};

// "lastChanceSettings": the last-chance and out-of-fuel pop-ups.
class LastChanceSettings : public QVServer::Server::ServerObjectBase
{
public:
    std::int32_t recoverTimer = 1500;                  // ms the offer stands
    std::int32_t displayAfterPercentageDistance = 50;  // percent of the stage path, 0..100
    std::int32_t timeBeforeNoThanksShown = 2000;       // ms; the pop-ups wait whole seconds of it

protected:
    void AddMappings() override;
};

// "steeringWheelSettings": read when the back end reports a new player.
class SteeringWheelSettings : public QVServer::Server::ServerObjectBase
{
public:
    bool enabled = true;              // the wheel shows, and the driving camera uses its second set
    float wheelSensitivity = 100.0f;  // degrees per viewport width of horizontal drag
    float maxAngle = 30.0f;           // degrees, > 0
    std::int32_t uiMode = 1;          // index of the wheel's layout child: 0 hidden, 1 small, 2 big

protected:
    void AddMappings() override;
};

class GorsedaleSettings : public QVServer::Server::ServerObjectBase
{
public:
    // These override the local tuning whenever the block is present, so a present block without
    // them gives false and 0.
    bool showDistanceRemainingUI = false;
    float vehicleCenterOfMassHeight = 0.0f;  // world units, height of the truck's centre of mass
    float pullDownStrength = 0.0f;           // factor of the flip-over module's downward pull
    bool ghostEnabled = false;               // the best-run marker shows
    std::shared_ptr<EconomySettings> economySettings;
    std::shared_ptr<LastChanceSettings> lastChanceSettings;
    std::shared_ptr<SteeringWheelSettings> steeringWheelSettings;

protected:
    void AddMappings() override;
};

}
