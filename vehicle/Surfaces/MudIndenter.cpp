#include "vehicle/Surfaces/MudIndenter.h"

#include "game/Flow/GameManager.h"
#include "game/Levels/LevelManager.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Collider.h"
#include "vehicle/Surfaces/SurfaceManager.h"

namespace
{

Platform::WaterSurface* WaterOf(Platform::Collider& collider)
{
    return collider.Owner().GetComponent<Platform::WaterSurface>();
}

}

bool MudIndenter::IsUnderWater() const
{
    const Platform::WaterSurface* water = m_overWater.Get();
    return water != nullptr && water->WaterLevel() > Owner().GetTransform().Position().y;
}

void MudIndenter::OnFrame()
{
    const GameManager* game = GameManager::Exist() ? GameManager::Instance() : nullptr;
    if (game == nullptr || !game->gameplayStarted())
    {
        return;
    }
    const glm::vec3 position = Owner().GetTransform().Position();
    SurfaceManager* surfaces = LevelManager::SurfaceManager();
    if (surfaces != nullptr)
    {
        surfaces->Indent(position, m_radius);
    }
    m_depthOfMud = surfaces != nullptr ? surfaces->MudDepth(position) : 0.0f;
    // Lumps and decals need ground that deforms: at the depth surfaces report here the wheel leaves
    // neither, so nothing is spawned.
    m_firstUpdate = false;
    m_lastPosition = position;
    ++m_sampledFrames;
}

void MudIndenter::OnTriggerEnter(Platform::Collider& other)
{
    if (Platform::WaterSurface* water = WaterOf(other))
    {
        m_overWater = water;
    }
}

void MudIndenter::OnTriggerExit(Platform::Collider& other)
{
    // Leaving any water trigger ends the state, even inside another overlapping one.
    if (WaterOf(other) != nullptr)
    {
        m_overWater = {};
    }
}
