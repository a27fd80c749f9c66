/*
 * Turns random draws into positions: an offset from the object's position for a sphere, one draw
 * per axis for a box.
 */
#include "vehicle/Utils/ColliderExtension.h"

#include "core/Utils/ListExtensions.h"
#include "platform/engine/MathHelpers.h"
#include "platform/engine/SceneObject.h"
#include "platform/physics/SphereCollider.h"

glm::vec3 ColliderExtension::RandomPointInSphere(const Platform::SphereCollider& col)
{
    const Platform::Transform& transform = col.Owner().GetTransform();
    // A radius of 2 on an object with x scale 3 reaches 6 units. Rotation is left out, since
    // turning a ball changes nothing.
    return transform.Position() + Platform::MathHelpers::InsideUnitSphere() * (col.Radius() * transform.LocalScale().x);
}

glm::vec3 ColliderExtension::RandomPointInBounds(const Platform::Bounds& bounds)
{
    using QVCore::Utils::ListExtensions;
    const glm::vec3 min = bounds.Min();
    const glm::vec3 max = bounds.Max();
    return glm::vec3(ListExtensions::RandomRange(min.x, max.x), ListExtensions::RandomRange(min.y, max.y),
                     ListExtensions::RandomRange(min.z, max.z));
}
