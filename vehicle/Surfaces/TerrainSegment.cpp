/*
 * Works out a terrain tile's place along the stage's spline path and keeps the answer. The tile's
 * centre is projected onto the path, and the distance found is divided by the tile's z size. The
 * number reflects where the tile stood at the first call, so a tile moved later keeps its old one.
 */
#include "vehicle/Surfaces/TerrainSegment.h"

#include <algorithm>
#include <cmath>

#include "game/Levels/LevelStage.h"
#include "platform/engine/Application.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/spline/SplineComponent.h"
#include "platform/terrain/Terrain.h"

namespace
{

// The fallback searches only the first root object's hierarchy; null means no stage there either.
LevelStage* StageOf(const Platform::SceneObject& tile)
{
    if (LevelStage* stage = tile.GetComponentInParent<LevelStage>(true))
    {
        return stage;
    }
    Platform::Application::Current()->ReportError(TerrainSegment::NO_STAGE_ROOT_ERROR);
    const std::vector<Platform::SceneObject*> roots = tile.GetScene().RootObjects();
    return roots.empty() ? nullptr : roots.front()->GetComponentInChildren<LevelStage>(true);
}

}

Platform::Terrain* TerrainSegment::Terrain()
{
    if (!m_terrain)
    {
        m_terrain = Owner().GetComponent<Platform::Terrain>();
    }
    return m_terrain.Get();
}

int32_t TerrainSegment::SequenceID()
{
    if (m_initialised)
    {
        return m_sequenceID;
    }
    // Set before the look-ups, so a failed one is final too: the tile stays at 0 and the error is
    // not reported again.
    m_initialised = true;
    m_sequenceID = 0;
    Platform::Terrain* terrain = Terrain();
    if (terrain == nullptr || !terrain->Data())
    {
        return m_sequenceID;
    }
    const glm::vec3 size = terrain->Data()->Size();
    LevelStage* stage = StageOf(Owner());
    Platform::SplineComponent* path = stage != nullptr ? stage->Spline() : nullptr;
    if (path == nullptr)
    {
        return m_sequenceID;
    }
    const glm::vec3 centre = Owner().GetTransform().Position() + 0.5f * glm::vec3(size.x, 0.0f, size.z);
    // With tiles 100 long, 240 along the path gives 2.4 and so 2.
    const float distance = std::clamp(path->NearestDistanceToWorldPoint(centre), 0.0f, path->Length());
    // Half-way tiles go to the even neighbour, as the default rounding mode does.
    m_sequenceID = static_cast<int32_t>(std::nearbyint(distance / size.z));
    return m_sequenceID;
}
