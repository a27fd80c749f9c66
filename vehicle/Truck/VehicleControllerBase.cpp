/*
 * Speed comes from the change of position between frames, and progress from the input component's
 * distance over its path length; derived controllers decide what progress and winning mean.
 * `Setup` fills the input and body handles, which the other methods test before use. `Freeze`
 * stores the velocities that the next `Unfreeze` gives back, scaled.
 */
#include "vehicle/Truck/VehicleControllerBase.h"

#include <glm/geometric.hpp>

#include "game/Flow/GameplayEvents.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "vehicle/Input/QuaggerVehicleInput.h"

void VehicleControllerBase::OnCreated()
{
    // Retaking the position on a restart keeps a move back to the start from being measured as one
    // frame's speed.
    m_baseSubscriptions.push_back(
        GameplayEvents::RestartedGame.Connect([this] { m_previousPos = Owner().GetTransform().Position(); }));
    m_baseSubscriptions.push_back(GameplayEvents::CountdownFinishedEvent.Connect([this] { RaceStarted(); }));
}

void VehicleControllerBase::OnDestroyed()
{
    // The callbacks capture `this`, so the connections are dropped before the component goes away.
    m_baseSubscriptions.clear();
}

void VehicleControllerBase::OnFrame()
{
    const glm::vec3 position = Owner().GetTransform().Position();
    const float dt = Platform::Time::DeltaTime();
    m_movementSpeed = dt > 0.0f ? glm::length(position - m_previousPos) / dt : 0.0f;
    m_previousPos = position;
}

void VehicleControllerBase::Setup(QuaggerVehicleInput* inputController)
{
    m_inputController = inputController;
    m_rb = Owner().GetComponent<Platform::RigidBody>();
}

void VehicleControllerBase::UpdateSplineProgress()
{
    const QuaggerVehicleInput* input = m_inputController.Get();
    if (input == nullptr || input->splineLength() <= 0.0f)
    {
        return;
    }
    const float progress = input->distanceAlongSpline() / input->splineLength();
    SendUpdateProgress(progress);
    // The handler runs on each call while progress is 1 or more, so it has to tolerate repeats.
    if (progress >= 1.0f)
    {
        HandleWinCondition();
    }
}

void VehicleControllerBase::Freeze(bool raceFreeze)
{
    m_raceFreeze = raceFreeze;
    if (QuaggerVehicleInput* input = m_inputController.Get())
    {
        input->SetHandbrake(true);
    }
    if (Platform::RigidBody* body = m_rb.Get())
    {
        // Read before the body is stopped, since the stop overwrites the velocity.
        m_storedVelocity = body->Velocity();
        m_storedAngularVelocity = body->AngularVelocity();
        body->SetKinematic(true);
        body->SetVelocity(glm::vec3(0.0f));
    }
}

void VehicleControllerBase::Unfreeze(float restoreMultiplier)
{
    m_raceFreeze = false;
    if (QuaggerVehicleInput* input = m_inputController.Get())
    {
        input->SetHandbrake(false);
    }
    if (Platform::RigidBody* body = m_rb.Get())
    {
        // Made dynamic first, so the velocities go to a body that simulates again. A multiplier of
        // 0.5 turns a stored 10 into 5.
        body->SetKinematic(false);
        body->SetVelocity(m_storedVelocity * restoreMultiplier);
        body->SetAngularVelocity(m_storedAngularVelocity * restoreMultiplier);
    }
}
