#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace Platform
{
class SceneObject;
class Transform;
}

namespace QVCore::Utils
{

// Operations over an object's children and layers. Main thread only.
class TransformExtensions
{
public:
    TransformExtensions() = delete;

    // Destroys (at the end of the frame) the object of every direct child, last child first.
    static void DestroyAllChildren(Platform::Transform& transform);
    // Deactivates the object of every direct child, last child first.
    static void DisableAllChildren(Platform::Transform& transform);
    // Sets the object's layer and, `withChildren`, that of every object of its hierarchy (inactive
    // ones only with `includeInactive`). A layer outside 0..31 changes nothing.
    static void SetLayer(Platform::SceneObject& object, std::int32_t layerNumber, bool includeInactive,
                         bool withChildren);
    // By the name of the physics layer table; an unknown name changes nothing.
    static void SetLayer(Platform::SceneObject& object, std::string_view layerName, bool includeInactive,
                         bool withChildren);
    // The direct children of `parent`, in hierarchy order; inactive ones (and any child of an
    // inactive parent) only with `includeInactive`.
    static std::vector<Platform::Transform*> GetFirstLevelChildren(Platform::Transform& parent, bool includeInactive);
};

}
