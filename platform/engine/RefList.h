#pragma once

#include <algorithm>
#include <vector>

#include "platform/engine/Ref.h"

// Lists of checked handles that services keep of the components registered with them (cameras,
// animators, audio sources ...). Main thread only.
namespace Platform {

// Appends a handle to `item` unless the list holds one already.
template<class T>
void AddRef(std::vector<Ref<T>>& list, T& item)
{
    const ObjectId id = item.Id();
    if (std::none_of(list.begin(), list.end(), [id](const Ref<T>& r) { return r.Id() == id; })) {
        list.emplace_back(item);
    }
}

// Removes the handle to `item`, and every handle whose target is gone, so that a component
// destroyed without its disabled hook never lingers.
template<class T>
void RemoveRef(std::vector<Ref<T>>& list, const T& item)
{
    const ObjectId id = item.Id();
    std::erase_if(list, [id](const Ref<T>& r) { return r.Id() == id || !r.IsAlive(); });
}

// The targets that are alive, active and enabled, in registration order.
template<class T>
std::vector<T*> LiveTargets(const std::vector<Ref<T>>& list)
{
    std::vector<T*> live;
    live.reserve(list.size());
    for (const Ref<T>& handle : list) {
        T* item = handle.Get();
        if (item != nullptr && item->IsActiveAndEnabled()) {
            live.push_back(item);
        }
    }
    return live;
}

// Calls `call(T&)` for each live target. Members may enable, disable or destroy others (their own
// included) from what the call raises, so the walk goes over the handles taken before it and checks
// each again as it comes.
template<class T, class Call>
void ForEachLive(const std::vector<Ref<T>>& list, Call&& call)
{
    const std::vector<Ref<T>> snapshot = list;
    for (const Ref<T>& handle : snapshot) {
        T* item = handle.Get();
        if (item != nullptr && item->IsActiveAndEnabled()) {
            call(*item);
        }
    }
}

}
