#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/vehiclephysics/FrictionPreset.h"
#include "platform/vehiclephysics/GroundDetectionPreset.h"
#include "platform/vehiclephysics/SurfacePreset.h"

// The truck's tyre data: friction presets, the surface presets that name them and the
// ground-detection presets that map the ground to surfaces, read from one data asset
// (assets/Vehicle/VehiclePresets.json) and registered as data assets by resource path:
// friction presets under FRICTION_FOLDER + name, surface presets under SURFACE_FOLDER + name,
// ground-detection presets under the path each one gives (the paths that `AssetsConfig` names).
// Main thread only.
class VehiclePresets
{
public:
    static constexpr const char* ASSET_PATH = "Vehicle/VehiclePresets";
    static constexpr const char* FRICTION_FOLDER = "Physics/Friction/";
    static constexpr const char* SURFACE_FOLDER = "Physics/Surface/";

    struct GroundDetectionEntry
    {
        std::string resourcePath;
        std::shared_ptr<Platform::GroundDetectionPreset> preset;
    };

    std::vector<std::shared_ptr<Platform::FrictionPreset>> frictionPresets;
    std::vector<std::shared_ptr<Platform::SurfacePreset>> surfacePresets;
    std::vector<GroundDetectionEntry> groundDetectionPresets;
    // The preset whose curve the wheels use before the friction table exists; null when the file
    // names none or names an unknown one.
    std::shared_ptr<Platform::FrictionPreset> fallbackFrictionPreset;

    // The presets of a JSON object; nullopt when the text is not one. Entries without a name (or,
    // for ground detection, without a resource path) are skipped; a later entry of a name replaces
    // an earlier one. A reference to an unknown name is null (a surface without friction preset
    // uses the vehicle's default; a map without surface gives none). Coefficients other than a list
    // of four numbers keep the package's defaults.
    static std::optional<VehiclePresets> FromJson(std::string_view text);

    // Reads ASSET_PATH and registers its presets, once per application; later calls do nothing.
    // Without the file nothing is registered.
    static void Register();

    // The registered fallback friction preset ("Physics/Friction/" + the file's fallback name);
    // registers first. Null without one.
    static std::shared_ptr<const Platform::FrictionPreset> FallbackFrictionPreset();
};
