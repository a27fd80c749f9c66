/*
 * Applies bulk operations to the children of a scene object: destroying, deactivating, listing and
 * changing layers. Both layer overloads end in the numeric one, which checks the range once before
 * the recursive helper walks the hierarchy.
 */
#include "core/Utils/TransformExtensions.h"

#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/physics/PhysicsWorld.h"

namespace QVCore::Utils
{

namespace
{

// An inactive object ends the walk for its whole subtree, as its descendants are inactive in the
// hierarchy too.
void SetLayerDown(Platform::SceneObject& object, std::int32_t layer, bool includeInactive)
{
    if (!includeInactive && !object.IsActiveInHierarchy())
    {
        return;
    }
    object.SetLayer(layer);
    for (std::size_t i = 0; i < object.ChildCount(); ++i)
    {
        SetLayerDown(*object.Child(i), layer, includeInactive);
    }
}

}

void TransformExtensions::DestroyAllChildren(Platform::Transform& transform)
{
    // Tests before decrementing, so the unsigned index never wraps within the body: three children
    // give 2, 1, 0 and none gives no pass.
    for (std::size_t i = transform.ChildCount(); i-- > 0;)
    {
        Platform::Destroy(&transform.Child(i)->Owner());
    }
}

void TransformExtensions::DisableAllChildren(Platform::Transform& transform)
{
    // A child's deactivation hooks may reshape the hierarchy: each index is checked again.
    for (std::size_t i = transform.ChildCount(); i-- > 0;)
    {
        // If a hook shrinks the list from five children to two, indexes 3 and 2 are skipped and
        // the loop resumes at 1.
        if (i < transform.ChildCount())
        {
            transform.Child(i)->Owner().SetActive(false);
        }
    }
}

void TransformExtensions::SetLayer(Platform::SceneObject& object, std::int32_t layerNumber, bool includeInactive,
                                   bool withChildren)
{
    if (layerNumber < 0 || layerNumber >= Platform::SceneObject::LAYER_COUNT)
    {
        return;
    }
    // The object itself is set even when inactive. Without `includeInactive` the walk below then
    // stops at it and its children keep their layers.
    object.SetLayer(layerNumber);
    if (withChildren)
    {
        SetLayerDown(object, layerNumber, includeInactive);
    }
}

void TransformExtensions::SetLayer(Platform::SceneObject& object, std::string_view layerName, bool includeInactive,
                                   bool withChildren)
{
    const Platform::PhysicsWorld* world = Platform::PhysicsWorld::Current();
    if (world != nullptr)
    {
        // The result of the name lookup goes through the numeric overload's range check.
        SetLayer(object, world->Layers().NameToLayer(layerName), includeInactive, withChildren);
    }
}

std::vector<Platform::Transform*> TransformExtensions::GetFirstLevelChildren(Platform::Transform& parent,
                                                                             bool includeInactive)
{
    std::vector<Platform::Transform*> children;
    if (!includeInactive && !parent.Owner().IsActiveInHierarchy())
    {
        return children;
    }
    for (std::size_t i = 0; i < parent.ChildCount(); ++i)
    {
        Platform::Transform* child = parent.Child(i);
        if (includeInactive || child->Owner().IsActiveInHierarchy())
        {
            children.push_back(child);
        }
    }
    return children;
}

}
