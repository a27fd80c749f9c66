#pragma once

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>

#include "platform/engine/Resources.h"

namespace Platform {

// Templates and data assets registered with one application. Main thread only.
class ResourceRegistry {
public:
    struct Asset {
        std::type_index type = typeid(void);
        std::function<std::shared_ptr<void>()> factory;
        std::shared_ptr<void> cached;
    };

    std::unordered_map<std::string, TemplateBuilder> templates;
    std::unordered_map<std::string, Asset> assets;
};

}
