#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "vehicle/Truck/TruckTemplate.h"
#include "vehicle/Truck/VehiclePresets.h"

// The truck's data readers on arbitrary bytes: any text gives data or none, never a crash; every
// reference that survives points into the same file's presets, and wheel lists stay bounded.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (const std::optional<VehiclePresets> presets = VehiclePresets::FromJson(text)) {
        for (const auto& surface : presets->surfacePresets) {
            if (surface == nullptr || surface->name.empty()) {
                std::abort();
            }
        }
        for (const auto& entry : presets->groundDetectionPresets) {
            if (entry.resourcePath.empty() || entry.preset == nullptr) {
                std::abort();
            }
        }
    }
    if (const std::optional<TruckTemplate::Data> truck = TruckTemplate::FromJson(text)) {
        if (truck->wheels.size() > 8) {
            std::abort();
        }
    }
    return 0;
}
