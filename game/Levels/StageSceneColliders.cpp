#include "game/Levels/StageSceneColliders.h"

#include "platform/engine/SceneObject.h"
#include "platform/physics/HeightfieldCollider.h"

void StageSceneColliders::Queue(Platform::Terrain* tile)
{
    m_pending.emplace_back(tile);
    SetEnabled(true);
}

void StageSceneColliders::CompleteAll()
{
    Solidify(PendingCount());
}

void StageSceneColliders::OnFrame()
{
    Solidify(TILES_PER_FRAME);
}

void StageSceneColliders::Solidify(std::size_t count)
{
    for (; count > 0 && m_next < m_pending.size(); --count)
    {
        Platform::Terrain* tile = m_pending[m_next++].Get();
        // A tile that no longer draws itself was taken over by the stage's mesh surfaces, which are
        // its ground instead.
        if (tile != nullptr && tile->Collider() == nullptr && tile->DrawHeightmap())
        {
            tile->Owner().AddComponent<Platform::HeightfieldCollider>();
            // At once rather than at the tile's next fixed step, so the ground is there for that step.
            tile->Flush();
        }
    }
    if (m_next == m_pending.size())
    {
        m_pending.clear();
        m_next = 0;
        // Out of the frame list once the ground is solid, so a driving frame does not pay for it.
        SetEnabled(false);
    }
}
