/*
 * Adds up the distance the wheel moves and, each time a randomly drawn threshold is reached,
 * sticks a lump on or washes one off. OnFrame picks the step, with water taking precedence over
 * mud. Both steps share one distance counter and one threshold, so distance gathered in mud still
 * counts after the wheel enters water.
 */
#include "vehicle/Effects/WheelMudManager.h"

#include <cmath>
#include <numbers>

#include <glm/geometric.hpp>

#include "core/Utils/ListExtensions.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "vehicle/Surfaces/MudIndenter.h"

namespace
{

using QVCore::Utils::ListExtensions;

// Metres driven between two lumps sticking, and between two washing off.
constexpr float MIN_ATTACH_DISTANCE = 0.4f;
constexpr float MAX_ATTACH_DISTANCE = 1.0f;
constexpr float MIN_REMOVE_DISTANCE = 0.5f;
constexpr float MAX_REMOVE_DISTANCE = 1.0f;
constexpr float MIN_LUMP_SCALE = 0.25f;
constexpr float MAX_LUMP_SCALE = 0.4f;

}

void WheelMudManager::OnStart()
{
    // Left at its initial 0, the threshold would let the first step in mud stick a lump at once.
    m_distanceToNextMudLump = ListExtensions::RandomRange(MIN_ATTACH_DISTANCE, MAX_ATTACH_DISTANCE);
}

void WheelMudManager::OnFrame()
{
    const glm::vec3 position = GetTransform().Position();
    const MudIndenter* indenter = m_mudIndenter.Get();
    // The first frame has no previous position, and measuring from the origin would count a huge
    // jump.
    if (!m_firstUpdate && indenter != nullptr)
    {
        const float distance = glm::length(position - m_lastPosition);
        if (indenter->IsUnderWater())
        {
            RemovalStep(distance);
        }
        else if (indenter->m_depthOfMud > DEPTH_OF_MUD_REQUIRED_FOR_WHEEL_LUMPS)
        {
            AttachStep(distance);
        }
    }
    m_firstUpdate = false;
    // Updated even when neither step ran, so ground covered outside mud and water is never counted
    // later.
    m_lastPosition = position;
}

void WheelMudManager::RemovalStep(float distance)
{
    // Two checks a frame, so that a fast wheel can shed two lumps in one frame.
    for (int pass = 0; pass < 2; ++pass)
    {
        // At 0.6 m a frame and a threshold of 1 m, the first pass reaches 0.6 and the second 1.2,
        // which sheds a lump. At 1.2 m a frame both passes shed one.
        m_distanceSinceLastMudLump += distance;
        if (m_distanceSinceLastMudLump < m_distanceToNextMudLump)
        {
            continue;
        }
        // References whose lump no longer exists are dropped along the way, so a pass still
        // removes a real lump if one is left.
        while (!m_mudLumps.empty())
        {
            Platform::Ref<Platform::SceneObject> lump = m_mudLumps.front();
            m_mudLumps.pop_front();
            if (lump)
            {
                Platform::Destroy(lump);
                break;
            }
        }
        m_distanceToNextMudLump = ListExtensions::RandomRange(MIN_REMOVE_DISTANCE, MAX_REMOVE_DISTANCE);
        m_distanceSinceLastMudLump = 0.0f;
    }
}

void WheelMudManager::AttachStep(float distance)
{
    m_distanceSinceLastMudLump += distance;
    if (m_distanceSinceLastMudLump < m_distanceToNextMudLump)
    {
        return;
    }
    // Reset before the limit is checked, so a full tyre waits for a new distance instead of trying
    // again every frame.
    m_distanceSinceLastMudLump = 0.0f;
    m_distanceToNextMudLump = ListExtensions::RandomRange(MIN_ATTACH_DISTANCE, MAX_ATTACH_DISTANCE);
    if (static_cast<int32_t>(m_mudLumps.size()) >= MAX_LUMPS || m_lumpTemplates.empty())
    {
        return;
    }
    const float angle = ListExtensions::RandomRange(0.0f, 2.0f * std::numbers::pi_v<float>);
    const float lateral = ListExtensions::RandomRange(-m_wheelThickness * 0.5f, m_wheelThickness * 0.5f);
    // An angle of 0 puts the point at z = radius and a quarter turn at y = radius, both in the
    // object's own frame.
    const glm::vec3 point =
        GetTransform().TransformPoint({lateral, m_wheelRadius * std::sin(angle), m_wheelRadius * std::cos(angle)});
    const std::string& path = ListExtensions::GetRandom(m_lumpTemplates);
    Platform::SceneObject* lump =
        Platform::Resources::Instantiate(path, point, glm::quat(1.0f, 0.0f, 0.0f, 0.0f), &Owner());
    if (lump != nullptr)
    {
        lump->GetTransform().SetLocalScale(glm::vec3(ListExtensions::RandomRange(MIN_LUMP_SCALE, MAX_LUMP_SCALE)));
        m_mudLumps.emplace_back(lump);
    }
}
