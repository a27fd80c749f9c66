#pragma once

#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace Platform
{
class Terrain;
}

// On each terrain tile of a stage: the tile's place along the stage path, counted in tile lengths
// from the start. Computed once, on first use. Main thread only.
class TerrainSegment : public Platform::Component
{
public:
    static constexpr const char* NO_STAGE_ROOT_ERROR =
        "The Terrain in not inside the scene Root!!!! Trying to find LevelStage from the first root object";

    // The path distance of the tile's centre over its length, rounded half to even; 0 when no stage
    // path can be found.
    int32_t SequenceID();
    // The terrain on this object; null when it has none.
    Platform::Terrain* Terrain();

private:
    int32_t m_sequenceID = -1;
    Platform::Ref<Platform::Terrain> m_terrain;
    bool m_initialised = false;
};
