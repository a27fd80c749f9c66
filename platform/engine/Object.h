#pragma once

#include <cstdint>
#include <vector>

namespace Platform {

// Identity of an engine object: a slot of the object table plus the generation the slot had when
// the object was made. Destroying an object gives its slot a new generation, so an old id never
// resolves again, even after the slot has been reused. Generation 0 is "no object".
struct ObjectId {
    uint32_t index = 0;
    uint32_t generation = 0;

    bool IsNull() const { return generation == 0; }
    friend bool operator==(ObjectId, ObjectId) = default;
};

// Base of everything a checked handle (`Ref<T>`) can point at: scene objects and components.
// Not copyable or movable: its address is its identity for the lifetime of the slot.
// Main thread only.
class Object {
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    ObjectId Id() const { return m_id; }

protected:
    Object();

private:
    ObjectId m_id;
};

namespace detail {

// The table that checked handles resolve through. Process-wide, main thread only; an object adds
// itself when constructed and removes itself when destructed, so a handle to an object of an
// application that no longer exists resolves to null as well.
class ObjectTable {
public:
    static ObjectId Add(Object* object);
    static void Remove(ObjectId id);

    static Object* Resolve(ObjectId id)
    {
        if (id.index >= s_slots.size()) {
            return nullptr;
        }
        const Slot& slot = s_slots[id.index];
        return slot.generation == id.generation ? slot.object : nullptr;
    }

private:
    struct Slot {
        Object* object = nullptr;
        uint32_t generation = 1;
    };
    static inline std::vector<Slot> s_slots;
    static inline std::vector<uint32_t> s_freeSlots;
};

}
}
