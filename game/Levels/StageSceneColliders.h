#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/terrain/Terrain.h"

// Gives a stage's far tiles their heightfield colliders a few per frame after the scene is built,
// in the order they were queued (the builder queues them along the path). Working out a
// heightfield's edges for physics is most of the cost of a stage, so spreading it keeps the load of
// the next stage in the background from stalling a frame; the near end of the stage is solid from
// the start, and the rest is solid long before a truck could get there. Main thread only.
class StageSceneColliders : public Platform::Component
{
public:
    // Tiles given a collider per frame: about 0.1 ms of work each on a phone-class core.
    static constexpr std::size_t TILES_PER_FRAME = 4;

    // Queues a tile that has no collider yet. The component disables itself whenever the queue runs
    // empty and is enabled again by this.
    void Queue(Platform::Terrain* tile);
    // Tiles still waiting; destroyed ones are counted until their turn comes.
    std::size_t PendingCount() const { return m_pending.size() - m_next; }
    // Gives every waiting tile its collider now.
    void CompleteAll();

    void OnFrame() override;

private:
    void Solidify(std::size_t count);

    std::vector<Platform::Ref<Platform::Terrain>> m_pending;
    std::size_t m_next = 0;
};
