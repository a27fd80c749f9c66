#include "platform/ui/UiBehaviour.h"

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
    thread_local std::vector<Entry> s_types;
    const std::type_info* type = &typeid(*component);
    for (const Entry& entry : s_types) {
        if (entry.type == type) {
            return entry.isUi ? static_cast<UiBehaviour*>(component) : nullptr;
        }
    }
    UiBehaviour* ui = dynamic_cast<UiBehaviour*>(component);
    s_types.push_back(Entry{type, ui != nullptr});
    return ui;
}

}
