/*
 * Turns the live truck and fuel state into five text lines. The truck is reached through the game
 * manager's vehicle object and the fuel system on its own, so either half can be reported without
 * the other.
 */
#include "apps/gorsedale/HostTruckSummary.h"

#include <charconv>

#include "game/Flow/GameManager.h"
#include "platform/engine/SceneObject.h"
#include "vehicle/Fuel/FuelSystem.h"
#include "vehicle/Truck/QuaggerVehicle.h"

namespace
{

// std::to_chars ignores the locale, so the decimal mark is a point everywhere: ("fuel left",
// 12.5f, 2) gives "fuel left: 12.50".
std::string Fixed(const char* name, float value, int digits)
{
    char text[32];
    const auto written = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, digits);
    return std::string(name) + ": " + std::string(text, written.ptr);
}

}

std::vector<std::string> TruckSummaryLines()
{
    const GameManager* run = GameManager::Exist() ? GameManager::Instance() : nullptr;
    Platform::SceneObject* object = run != nullptr ? run->Vehicle() : nullptr;
    // A null at an earlier link carries through to here, and the truck's lines then read "none"
    // and 0.
    const QuaggerVehicle* truck = object != nullptr ? object->GetComponent<QuaggerVehicle>() : nullptr;
    const FuelSystem* fuel = FuelSystem::Exist() ? FuelSystem::Instance() : nullptr;
    return {
        std::string("truck: ") + (truck != nullptr ? "yes" : "none"),
        Fixed("truck path distance", truck != nullptr ? truck->DistanceAlongSpline() : 0.0f, 1),
        Fixed("truck speed",
              truck != nullptr && truck->m_vehicleController ? truck->m_vehicleController->Speed() : 0.0f, 2),
        Fixed("fuel left", fuel != nullptr ? fuel->Fuel() : 0.0f, 2),
        Fixed("fuel tank", fuel != nullptr ? fuel->StartFuel() : 0.0f, 2),
    };
}
