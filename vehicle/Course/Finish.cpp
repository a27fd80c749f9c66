/*
 * Completes the stage once, when a vehicle's body enters the trigger. The flag is set before the
 * level manager is looked up, so the finish counts as triggered even without one.
 */
#include "vehicle/Course/Finish.h"

#include "game/Flow/Tags.h"
#include "game/Levels/LevelManager.h"
#include "platform/engine/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"

void Finish::OnTriggerEnter(Platform::Collider& other)
{
    const Platform::RigidBody* body = other.AttachedRigidBody();
    if (m_triggered || body == nullptr || !body->Owner().CompareTag(Tags::VEHICLE))
    {
        return;
    }
    m_triggered = true;
    if (LevelManager* levels = LevelManager::Instance())
    {
        levels->CompleteStage();
    }
}
