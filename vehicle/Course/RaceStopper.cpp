/*
 * Pairs a freeze on creation with an unfreeze on destruction, m_truck carrying the truck from one
 * to the other.
 */
#include "vehicle/Course/RaceStopper.h"

#include "game/Flow/GameManager.h"
#include "platform/engine/SceneObject.h"
#include "vehicle/Truck/QuaggerVehicle.h"

void RaceStopper::OnCreated()
{
    GameManager* manager = GameManager::Exist() ? GameManager::Instance() : nullptr;
    Platform::SceneObject* truck = manager != nullptr ? manager->Vehicle() : nullptr;
    m_truck = Platform::Ref<Platform::SceneObject>(truck);
    if (QuaggerVehicle* vehicle = truck != nullptr ? truck->GetComponent<QuaggerVehicle>() : nullptr)
    {
        vehicle->Freeze(false);
    }
}

void RaceStopper::OnDestroyed()
{
    // Uses the truck remembered at creation instead of asking the manager again, so the release
    // goes to the one that was frozen.
    Platform::SceneObject* truck = m_truck.Get();
    if (QuaggerVehicle* vehicle = truck != nullptr ? truck->GetComponent<QuaggerVehicle>() : nullptr)
    {
        vehicle->Unfreeze();
    }
}
