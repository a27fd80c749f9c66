/*
 * Fills m_instances slot by slot while walking the spline. UpdatePopulation chooses templates and
 * distances, PlaceTemplate turns a distance into one or two poses, and PlaceObject reuses or
 * creates the object in the next slot and drops it onto the ground. m_instanceCount is the cursor
 * all of them share: it starts at zero on each run, and slots beyond it at the end are destroyed.
 */
#include "vehicle/Course/SplinePopulator.h"

#include <limits>

#include <glm/geometric.hpp>

#include "core/Utils/ListExtensions.h"
#include "platform/engine/MathHelpers.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Rotation.h"
#include "platform/engine/SceneObject.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/spline/SplineComponent.h"

namespace
{

const glm::vec3 UP(0.0f, 1.0f, 0.0f);

}

void SplinePopulator::DestroyAllInstances()
{
    for (const Platform::Ref<Platform::SceneObject>& instance : m_instances)
    {
        Platform::DestroyNow(instance.Get());
    }
    m_instances.clear();
}

void SplinePopulator::UpdatePopulation(bool destroyInstances)
{
    const Platform::SplineComponent* spline = m_spline.Get();
    if (spline == nullptr)
    {
        return;
    }
    if (destroyInstances)
    {
        DestroyAllInstances();
    }
    // Only the cursor is reset; the objects stay in their slots, so this run moves them before it
    // creates new ones.
    m_instanceCount = 0;
    const float length = spline->Length();
    if (!m_startTemplates.empty())
    {
        PlaceTemplate(QVCore::Utils::ListExtensions::GetRandom(m_startTemplates), 0.0f, 0.0f);
    }
    if (!m_endTemplates.empty())
    {
        PlaceTemplate(QVCore::Utils::ListExtensions::GetRandom(m_endTemplates), length, 0.0f);
    }
    // A spacing of 0 or less would never advance along the path.
    if (!m_middleTemplates.empty() && m_spacing > 0.0f && length > m_spacing)
    {
        // Both ends are left out, as they belong to the start and end templates: a length of 10
        // with a spacing of 3 places at 3, 6 and 9.
        for (float distance = m_spacing; distance < length; distance += m_spacing)
        {
            // The index carries over from the previous run, and the list may have become shorter
            // since, so it is wrapped before use.
            m_middleIndex %= m_middleTemplates.size();
            PlaceTemplate(m_middleTemplates[m_middleIndex], distance, m_splineSeparation);
            m_middleIndex = (m_middleIndex + 1) % m_middleTemplates.size();
        }
    }
    // Trims what this run did not reach: with 12 slots and a cursor of 9, the last three objects
    // are destroyed.
    while (static_cast<std::int32_t>(m_instances.size()) > m_instanceCount)
    {
        Platform::DestroyNow(m_instances.back().Get());
        m_instances.pop_back();
    }
}

// Needs a live m_spline, which UpdatePopulation has checked; it is dereferenced here without a
// test.
void SplinePopulator::PlaceTemplate(const std::string& templatePath, float distance, float separation)
{
    const Platform::SplineComponent& spline = *m_spline.Get();
    const float tf = spline.Path().DistanceToRelative(distance);
    const glm::vec3 tangent = spline.WorldTangentAt(tf);
    const glm::vec3 flat(tangent.x, 0.0f, tangent.z);
    // Horizontal and at right angles to the path: a tangent of (0, 0, 1) gives a side of (-1, 0,
    // 0). The two objects of a pair stand on opposite sides and face opposite ways.
    const glm::vec3 side = glm::cross(flat, UP);
    const glm::vec3 point = spline.WorldPointAt(tf);
    PlaceObject(templatePath, point + side * separation, -flat);
    // With no separation both positions would coincide, so start and end templates get a single
    // object, facing back along the path.
    if (!Platform::MathHelpers::Approximately(separation, 0.0f))
    {
        PlaceObject(templatePath, point - side * separation, flat);
    }
}

void SplinePopulator::PlaceObject(const std::string& templatePath, const glm::vec3& position, const glm::vec3& forward)
{
    const auto index = static_cast<std::size_t>(m_instanceCount);
    // A slot can hold a dead reference when its object was destroyed elsewhere; it is then
    // refilled in place, so later slots keep their index.
    Platform::SceneObject* object = index < m_instances.size() ? m_instances[index].Get() : nullptr;
    if (object == nullptr)
    {
        Platform::SceneObject* parent = m_populateRoot ? m_populateRoot.Get() : &Owner();
        object = Platform::Resources::Instantiate(templatePath, parent);
        if (object == nullptr)
        {
            // If the template gives no object, one is created directly under the same parent, so
            // the slot is still filled.
            object = Platform::SceneObject::Create(templatePath, parent);
        }
        if (index < m_instances.size())
        {
            m_instances[index] = Platform::Ref<Platform::SceneObject>(object);
        }
        else
        {
            m_instances.emplace_back(object);
        }
    }
    object->GetTransform().SetPositionAndRotation(position, Platform::Rotation::LookRotation(forward, UP));
    ++m_instanceCount;
    // Comes after the pose is set, because the ray starts from the object's current position.
    PlaceOverGround(*object);
}

void SplinePopulator::PlaceOverGround(Platform::SceneObject& go) const
{
    Platform::PhysicsWorld* world = Platform::PhysicsWorld::Current();
    // A mask of 0 selects no layer, so there is no ground to look for.
    if (world == nullptr || m_groundCollisionLayer == 0)
    {
        return;
    }
    // This setting belongs to the whole world, so the old value is kept and put back after the
    // cast.
    const bool hitTriggers = world->QueriesHitTriggers();
    world->SetQueriesHitTriggers(false);
    // Switched off, and the change synced to physics, before the cast so that the object's own
    // colliders can't stop the ray.
    go.SetActive(false);
    world->SyncTransforms();
    const auto hit = world->Raycast(go.GetTransform().Position() + UP * 1000.0f, -UP,
                                    std::numeric_limits<float>::infinity(), m_groundCollisionLayer);
    if (hit)
    {
        go.GetTransform().SetPosition(hit->point);
    }
    go.SetActive(true);
    world->SetQueriesHitTriggers(hitTriggers);
}
