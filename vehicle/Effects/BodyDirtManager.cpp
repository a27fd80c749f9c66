/*
 * Sets up the hidden sections, their shuffled order and the first distance. OnStart does this
 * through ClearAll, which can be called again to start over and ends by drawing a new distance.
 */
#include "vehicle/Effects/BodyDirtManager.h"

#include "core/Utils/ListExtensions.h"
#include "platform/engine/SceneObject.h"

namespace
{

// Metres of wheel travel in mud between two sections appearing.
constexpr float MIN_DIRT_DISTANCE = 0.1f;
constexpr float MAX_DIRT_DISTANCE = 0.3f;

}

void BodyDirtManager::OnStart()
{
    ClearAll();
}

void BodyDirtManager::ClearAll()
{
    for (const Platform::Ref<Platform::SceneObject>& section : m_bodyDirtSections)
    {
        if (Platform::SceneObject* live = section.Get())
        {
            live->SetActive(false);
        }
    }
    // Shuffles a copy, so m_bodyDirtSections keeps its own order and each restart begins from the
    // full list.
    m_shuffledBodyDirtSections = m_bodyDirtSections;
    QVCore::Utils::ListExtensions::Shuffle(m_shuffledBodyDirtSections);
    m_numActivatedDirtSections = 0;
    m_wheelDistance = 0.0f;
    PrepareForNextDirtSection();
}

void BodyDirtManager::PrepareForNextDirtSection()
{
    m_distanceToNextDirtSection = QVCore::Utils::ListExtensions::RandomRange(MIN_DIRT_DISTANCE, MAX_DIRT_DISTANCE);
}
