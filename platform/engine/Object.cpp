#include "platform/engine/Object.h"

namespace Platform {

Object::Object() : m_id(detail::ObjectTable::Add(this)) {}

Object::~Object()
{
    detail::ObjectTable::Remove(m_id);
}

namespace detail {

ObjectId ObjectTable::Add(Object* object)
{
    uint32_t index;
    if (!s_freeSlots.empty()) {
        index = s_freeSlots.back();
        s_freeSlots.pop_back();
    } else {
        index = static_cast<uint32_t>(s_slots.size());
        s_slots.emplace_back();
    }
    Slot& slot = s_slots[index];
    slot.object = object;
    return ObjectId{index, slot.generation};
}

void ObjectTable::Remove(ObjectId id)
{
    if (id.index >= s_slots.size()) {
        return;
    }
    Slot& slot = s_slots[id.index];
    if (slot.generation != id.generation) {
        return;
    }
    slot.object = nullptr;
    ++slot.generation;
    if (slot.generation == 0) {
        slot.generation = 1;
    }
    s_freeSlots.push_back(id.index);
}

}
}
