#pragma once

#include "platform/engine/SceneObject.h"

namespace QVCore::Utils
{

class SceneObjectExtensions
{
public:
    SceneObjectExtensions() = delete;

    // The object's own T, active or not; failing that, the engine's search of its active parents.
    // Null when neither finds one.
    template<class T>
    static T* GetComponentInSelfOrFirstParent(const Platform::SceneObject& object)
    {
        if (T* own = object.GetComponent<T>())
        {
            return own;
        }
        return object.Parent() != nullptr ? object.Parent()->GetComponentInParent<T>() : nullptr;
    }
};

}
