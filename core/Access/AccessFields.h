#pragma once

#include <memory>

#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"

namespace QVCore::detail
{

// Whether a component manager is alive. It asks the engine's object table directly rather than
// `Ref<T>::IsAlive`, so that it also serves for manager types that are only declared where the
// access object is compiled.
template<class T>
bool IsLive(const Platform::Ref<T>& manager)
{
    return Platform::detail::ObjectTable::Resolve(manager.Id()) != nullptr;
}

// An access object stores a manager only into a field that is still empty; a destroyed component
// or an expired plain manager counts as empty.
template<class T>
void StoreIfEmpty(Platform::Ref<T>& field, const Platform::Ref<T>& manager)
{
    if (!IsLive(field))
    {
        field = manager;
    }
}

template<class T>
void StoreIfEmpty(std::weak_ptr<T>& field, const std::shared_ptr<T>& manager)
{
    if (field.expired())
    {
        field = manager;
    }
}

}
