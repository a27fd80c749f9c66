#pragma once

#include <cassert>
#include <concepts>
#include <cstddef>

#include "platform/engine/Object.h"

namespace Platform {

// Checked handle to a scene object or component. It never owns its target; it tests false (and
// `Get()` returns null) once the target has been destroyed, whether by the end-of-frame destroy or
// by destroy-now. Keep these, never raw pointers, across frames. Main thread only.
template<class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : m_id(target != nullptr ? target->Id() : ObjectId{}) {}
    Ref(T& target) : m_id(target.Id()) {}

    template<class U>
        requires std::convertible_to<U*, T*>
    Ref(const Ref<U>& other) : m_id(other.Id())
    {
    }

    // The target, or null once it has been destroyed.
    T* Get() const { return static_cast<T*>(detail::ObjectTable::Resolve(m_id)); }

    T* operator->() const
    {
        T* target = Get();
        assert(target != nullptr && "Ref used after its target was destroyed");
        return target;
    }
    T& operator*() const { return *operator->(); }

    explicit operator bool() const { return Get() != nullptr; }
    bool IsAlive() const { return Get() != nullptr; }

    // The target seen as a derived (or sibling) type; empty when the target is not one.
    template<class U>
    Ref<U> As() const
    {
        return Ref<U>(dynamic_cast<U*>(Get()));
    }

    void Reset() { m_id = {}; }
    ObjectId Id() const { return m_id; }

    // Two handles are equal when they name the same object; a handle whose target is gone
    // equals null, as does an empty one.
    template<class U>
    bool operator==(const Ref<U>& other) const
    {
        return (!IsAlive() && !other.IsAlive()) || m_id == other.Id();
    }
    bool operator==(std::nullptr_t) const { return !IsAlive(); }

private:
    ObjectId m_id;
};

}
