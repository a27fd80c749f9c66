/*
 * Turns a wheel's movement over mud into ground indentation, a depth reading, decals and flung
 * lumps. Each driven frame `OnFrame` indents the ground, reads the depth, and in deep mud passes
 * the displacement since the last sampled frame to `DecalStep` and then `LumpStep`. That order
 * matters, because `DecalStep` computes the velocity from which `LumpStep` finds the sides of the
 * tyre. Lumps come from a queue filled in `OnStart` and emptied in `OnDestroyed`; the water
 * triggers set or clear `m_overWater`.
 */
#include "vehicle/Surfaces/MudIndenter.h"

#include <glm/geometric.hpp>

#include "core/Utils/ListExtensions.h"
#include "game/Flow/GameManager.h"
#include "game/Flow/GameplayEvents.h"
#include "game/Levels/LevelManager.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsLayers.h"
#include "platform/terrain/TerrainBuilder.h"
#include "vehicle/Effects/DecalManager.h"
#include "vehicle/Effects/EffectTemplates.h"
#include "vehicle/Effects/MudLump.h"
#include "vehicle/Surfaces/SurfaceManager.h"

namespace
{

Platform::WaterSurface* WaterOf(Platform::Collider& collider)
{
    return collider.Owner().GetComponent<Platform::WaterSurface>();
}

float NextSpawnDistance()
{
    return QVCore::Utils::ListExtensions::RandomRange(MudIndenter::MIN_SPAWN_DISTANCE, MudIndenter::MAX_SPAWN_DISTANCE);
}

::SurfaceManager* CurrentSurfaces()
{
    // Asking an absent level manager would make one.
    return LevelManager::Exist() ? LevelManager::SurfaceManager() : nullptr;
}
}

bool MudIndenter::IsUnderWater() const
{
    // Only height is compared: with the water level at 5.0, a wheel at y 4.8 is under water and
    // one at exactly 5.0 is not.
    const Platform::WaterSurface* water = m_overWater.Get();
    return water != nullptr && water->WaterLevel() > Owner().GetTransform().Position().y;
}

void MudIndenter::OnStart()
{
    Platform::Time::TrackLevelLoads();
    m_terrainLayerMask = Platform::PhysicsLayers::MaskOf(Platform::TerrainBuilder::TerrainLayer());
    for (size_t side = 0; side < m_distanceToNextMudLump.size(); ++side)
    {
        m_distanceToNextMudLump[side] = NextSpawnDistance();
        m_distanceSinceLastMudLump[side] = 0.0f;
    }
    m_distanceToNextMudDecal = NextSpawnDistance();
    m_distanceSinceLastMudDecal = 0.0f;
    // A template set before start is kept. The path must be settled before the loop below makes
    // the pool from it.
    if (m_lumpTemplate.empty())
    {
        m_lumpTemplate = EffectTemplates::MUD_LUMP_PATH;
    }
    m_mudLumpQueue.clear();
    for (int32_t i = 0; i < MUD_LUMP_POOL_SIZE; ++i)
    {
        m_mudLumpQueue.emplace_back(MakeLump());
    }
    m_restarted = GameplayEvents::RestartedGame.Connect([this] { TakeTemplates(); });
}

void MudIndenter::OnFrame()
{
    const GameManager* game = GameManager::Exist() ? GameManager::Instance() : nullptr;
    if (game == nullptr || !game->gameplayStarted())
    {
        return;
    }
    const glm::vec3 position = Owner().GetTransform().Position();
    SurfaceManager* surfaces = CurrentSurfaces();
    if (surfaces != nullptr)
    {
        surfaces->Indent(position, m_radius);
    }
    m_depthOfMud = surfaces != nullptr ? surfaces->MudDepth(position) : 0.0f;
    const glm::vec3 displacement = position - m_lastPosition;
    if (!m_firstUpdate && m_depthOfMud > DEPTH_OF_MUD_REQUIRED_FOR_SPLATS)
    {
        DecalStep(displacement);
    }
    // On the first frame the last position is not the wheel's yet: no distance is counted from it.
    if (m_depthOfMud > DEPTH_OF_MUD_REQUIRED_FOR_LUMPS)
    {
        LumpStep(position, m_firstUpdate ? glm::vec3(0.0f) : displacement);
    }
    m_firstUpdate = false;
    m_lastPosition = position;
    ++m_sampledFrames;
}

void MudIndenter::OnDestroyed()
{
    m_restarted.Disconnect();
    // The pooled lumps live under the game's lump parent, not under the wheel.
    for (const Platform::Ref<MudLump>& lump : m_mudLumpQueue)
    {
        if (MudLump* live = lump.Get())
        {
            Platform::Destroy(&live->Owner());
        }
    }
    m_mudLumpQueue.clear();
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

void MudIndenter::SpawnMudLump(glm::vec3 position)
{
    if (m_mudLumpQueue.empty())
    {
        return;
    }
    // Moving the front to the back reuses lumps in turn: with a pool of 10, the eleventh call
    // takes the first lump again, whatever state it is in.
    Platform::Ref<MudLump> lump = m_mudLumpQueue.front();
    m_mudLumpQueue.pop_front();
    // An instantiation that failed at start leaves an empty reference too, so it is retried here.
    // If this fails as well, the empty slot still goes to the back and the pool keeps its size.
    if (!lump)
    {
        lump = MakeLump();
    }
    if (MudLump* live = lump.Get())
    {
        const SurfaceManager* surfaces = CurrentSurfaces();
        const float ground = surfaces != nullptr ? surfaces->HeightOfSurfaceAtPos(position) : 0.0f;
        live->Owner().SetActive(true);
        live->GetTransform().SetPositionAndRotation({position.x, ground - LUMP_SINK, position.z},
                                                    glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        live->Reset();
    }
    m_mudLumpQueue.push_back(lump);
}

// Leaves the new lump inactive until `SpawnMudLump` needs it. Returns null when nothing could be
// instantiated or the object carries no `MudLump`; without a game manager the lump gets no parent.
MudLump* MudIndenter::MakeLump() const
{
    const GameManager* game = GameManager::Exist() ? GameManager::Instance() : nullptr;
    Platform::Transform* parent = game != nullptr ? game->MudLumpParent() : nullptr;
    Platform::SceneObject* object =
        Platform::Resources::Instantiate(m_lumpTemplate, parent != nullptr ? &parent->Owner() : nullptr);
    MudLump* lump = object != nullptr ? object->GetComponent<MudLump>() : nullptr;
    if (object != nullptr)
    {
        object->SetActive(false);
    }
    return lump;
}

void MudIndenter::DecalStep(glm::vec3 displacement)
{
    const float frame = Platform::Time::DeltaTime();
    // A zero frame time would divide by zero; the last velocity is kept instead.
    if (frame > 0.0f)
    {
        m_velocity = displacement / frame;
    }
    m_distanceSinceLastMudDecal += glm::length(displacement);
    if (m_distanceSinceLastMudDecal >= m_distanceToNextMudDecal)
    {
        if (DecalManager::Exist())
        {
            DecalManager::Instance()->SpawnMudDecal(Owner().GetTransform().Position());
        }
        // The excess is dropped, not carried over: with 4.0 drawn and 4.3 travelled, the next
        // count starts at 0.
        m_distanceSinceLastMudDecal = 0.0f;
        m_distanceToNextMudDecal = NextSpawnDistance();
    }
}

void MudIndenter::LumpStep(glm::vec3 position, glm::vec3 displacement)
{
    // Swapping x and z with one sign changed gives the horizontal perpendicular of the motion.
    // Velocity (0, 0, 5) gives (5, 0, 0), scaled to an offset of (0.7, 0, 0): index 0 lands at x +
    // 0.7, index 1 at x - 0.7. With no horizontal velocity the offset is zero and both land under
    // the wheel.
    const glm::vec3 across(m_velocity.z, 0.0f, -m_velocity.x);
    const float length = glm::length(across);
    const glm::vec3 side = length > 0.0f ? across / length * LUMP_SIDE_OFFSET : glm::vec3(0.0f);
    for (size_t i = 0; i < m_distanceToNextMudLump.size(); ++i)
    {
        m_distanceSinceLastMudLump[i] += glm::length(displacement);
        if (m_distanceSinceLastMudLump[i] >= m_distanceToNextMudLump[i])
        {
            SpawnMudLump(i == 0 ? position + side : position - side);
            m_distanceSinceLastMudLump[i] = 0.0f;
            m_distanceToNextMudLump[i] = NextSpawnDistance();
        }
    }
}

// Without current effects the old path stays. A new path takes effect when `SpawnMudLump` has to
// replace a lost lump.
void MudIndenter::TakeTemplates()
{
    if (const std::shared_ptr<const EffectTemplates::SurfaceEffects> effects = EffectTemplates::Current())
    {
        m_lumpTemplate = effects->lumpParticles;
    }
}
