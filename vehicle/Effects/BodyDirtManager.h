#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace Platform
{
class SceneObject;
class WheelController;
}

class QuaggerVehicle;

// The dirt patches of the truck's body. At start every section is hidden and a shuffled order is
// drawn in which they would appear as the wheels cover distance in mud; the body stays clean in
// this game, so nothing happens per frame. Main thread only.
class BodyDirtManager : public Platform::Component
{
public:
    static constexpr float MIN_MUD_RESISTANCE = 0.2f;
    static constexpr bool SHOW_MUD = false;

    std::vector<Platform::Ref<Platform::SceneObject>> m_bodyDirtSections;
    // Kept with the truck's wiring; not read while the body stays clean.
    Platform::Ref<Platform::WheelController> m_wheelController;
    Platform::Ref<QuaggerVehicle> m_quaggerVehicle;

    // The sections in the order they would appear.
    const std::vector<Platform::Ref<Platform::SceneObject>>& ShuffledSections() const
    {
        return m_shuffledBodyDirtSections;
    }
    int32_t ActivatedSectionCount() const { return m_numActivatedDirtSections; }
    float DistanceToNextDirtSection() const { return m_distanceToNextDirtSection; }

    // Hides every section and starts the order again.
    void ClearAll();
    // Draws the distance (m of wheel travel) before the next section would appear.
    void PrepareForNextDirtSection();

    void OnStart() override;

private:
    std::vector<Platform::Ref<Platform::SceneObject>> m_shuffledBodyDirtSections;
    float m_wheelDistance = 0.0f;
    float m_distanceToNextDirtSection = 0.0f;
    int32_t m_numActivatedDirtSections = 0;
};
