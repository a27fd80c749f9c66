#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Platform
{
struct GroundDetectionPreset;
}

// Assets that code needs without a scene, named by resource path: the truck's two ground-detection
// presets and the hints the result screens rotate through. A data asset under "Config"
// (assets/Config/AssetsConfig.json). Main thread only.
class AssetsConfig
{
public:
    // Template of a course joint; nothing builds it yet.
    std::string bridgeJoint;
    // Ground-detection preset of a level theme with surface deformation off: every ground grips.
    std::string allGrippyPreset;
    // Ground-detection preset of a level theme with `surfaceDeformationEnabled`.
    std::string surfaceDeformationPreset;
    // Localisation keys of the gameplay hints.
    std::vector<std::string> gameplayHints;

    // The named presets as registered data assets; null until their owner registers them.
    std::shared_ptr<const Platform::GroundDetectionPreset> AllGrippyPreset() const;
    std::shared_ptr<const Platform::GroundDetectionPreset> SurfaceDeformationPreset() const;

    // The kept instance; loads it when absent, so null only while "Config" holds no such asset.
    static std::shared_ptr<AssetsConfig> Instance();
    static void SetInstance(std::shared_ptr<AssetsConfig> instance);
    // Keeps the first asset of the type under "Config" in path order (none when there is none).
    static std::shared_ptr<AssetsConfig> Load();

    // The asset of a JSON object; fields it lacks or gives with the wrong kind stay empty (hints that
    // are not text are skipped). Null when the text is not a JSON object.
    static std::shared_ptr<AssetsConfig> FromJson(std::string_view text);
};
