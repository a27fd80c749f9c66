#include "platform/ui/UiBehaviour.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <typeinfo>
#include <vector>

namespace Platform {

UiBehaviour* UiBehaviour::Cast(Component* component)
{
    if (component == nullptr) {
        return nullptr;
    }
    // Canvas walks look at every component of hundreds of objects per frame; a dynamic_cast each
    // (a type-graph search with name comparisons) made hit tests several times slower. Whether a
    // most-derived type is a UI component never changes, so it is looked up once per type, and the
    // conversion is then a static_cast, which is exact for a type known to derive from this one.
    struct Entry {
        const std::type_info* type;
        bool isUi;
    };
    // A game shows the walks dozens of component types; a small table indexed by the type's
    // address answers most calls in one compare, the full list the rest.
    constexpr std::size_t SLOT_BITS = 8;
    thread_local std::array<Entry, std::size_t{1} << SLOT_BITS> s_recent{};
    const std::type_info* type = &typeid(*component);
    const uint64_t mixed = static_cast<uint64_t>(reinterpret_cast<std::uintptr_t>(type)) * 0x9E3779B97F4A7C15ull;
    Entry& slot = s_recent[static_cast<std::size_t>(mixed >> (64 - SLOT_BITS))];
    if (slot.type != type) {
        thread_local std::vector<Entry> s_types;
        auto known =
            std::find_if(s_types.begin(), s_types.end(), [type](const Entry& entry) { return entry.type == type; });
        if (known == s_types.end()) {
            s_types.push_back(Entry{type, dynamic_cast<UiBehaviour*>(component) != nullptr});
            known = s_types.end() - 1;
        }
        slot = *known;
    }
    return slot.isUi ? static_cast<UiBehaviour*>(component) : nullptr;
}

}
