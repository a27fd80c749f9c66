#include "vehicle/Course/ObstacleBase.h"

#include "platform/engine/SceneObject.h"

void ObstacleBase::OnCreated()
{
    if (!m_rb)
    {
        m_rb = Platform::Ref<Platform::RigidBody>(Owner().GetComponent<Platform::RigidBody>());
    }
}
