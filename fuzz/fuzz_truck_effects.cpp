#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "vehicle/Effects/TruckEffects.h"

namespace {

bool Finite(float value)
{
    return std::isfinite(value);
}

void CheckSpray(const TruckEffects::Spray& spray)
{
    if (!Finite(spray.minSpeed) || !Finite(spray.maxSpeed) || spray.speedSpread < 0.0f || spray.speedSpread > 1.0f ||
        spray.lifeSpread < 0.0f || spray.lifeSpread > 1.0f || spray.maxParticles < 0 || spray.startColours.empty() ||
        spray.endColours.empty()) {
        std::abort();
    }
    for (const Platform::Colour& colour : spray.startColours) {
        for (int i = 0; i < 4; ++i) {
            if (!(colour[i] >= 0.0f && colour[i] <= 1.0f)) {
                std::abort();
            }
        }
    }
}

}

// The truck effects' reader on arbitrary bytes: any text gives data or none, never a crash; what
// survives keeps its spreads, colours, particle caps and dirt sections in range.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (const std::optional<TruckEffects::Data> effects = TruckEffects::FromJson(text)) {
        CheckSpray(effects->water);
        CheckSpray(effects->mud);
        if (effects->bodyDirtSections < 0 || effects->bodyDirtSections > TruckEffects::MAX_DIRT_SECTIONS ||
            !(effects->tyreWidth >= 0.0f && effects->tyreWidth <= 2.0f)) {
            std::abort();
        }
    }
    return 0;
}
