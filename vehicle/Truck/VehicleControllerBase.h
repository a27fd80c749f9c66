#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/physics/RigidBody.h"

class QuaggerVehicleInput;

// Base of the truck's companion controllers: the movement speed of the last frame, the race
// start, and the older input component's set-up and progress. Subscribes to `RestartedGame` and
// `CountdownFinishedEvent` while it lives. Main thread only.
class VehicleControllerBase : public Platform::Component
{
public:
    void OnCreated() override;
    void OnDestroyed() override;
    void OnFrame() override;

    // Keeps the input component and takes the rigid body on this object.
    virtual void Setup(QuaggerVehicleInput* inputController);
    virtual float GetInput() = 0;
    virtual void HandleWinCondition() = 0;
    virtual void SendUpdateProgress(float progress) = 0;
    virtual void RaceStarted() = 0;

    // Progress of the input component along its path; the win handler at 1 or more.
    void UpdateSplineProgress();
    void Freeze(bool raceFreeze);
    void Unfreeze(float restoreMultiplier);
    float movementSpeed() const { return m_movementSpeed; }

protected:
    glm::vec3 m_previousPos{0.0f};
    float m_movementSpeed = 0.0f;
    Platform::Ref<Platform::RigidBody> m_rb;
    glm::vec3 m_storedVelocity{0.0f};
    glm::vec3 m_storedAngularVelocity{0.0f};
    bool m_raceFreeze = false;
    Platform::Ref<QuaggerVehicleInput> m_inputController;
    bool m_hasStarted = false;

private:
    std::vector<Platform::EventConnection> m_baseSubscriptions;
};
