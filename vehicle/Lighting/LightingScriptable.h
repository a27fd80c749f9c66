#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "game/Levels/StageSceneLighting.h"
#include "platform/engine/Ref.h"
#include "platform/render/Material.h"
#include "platform/render/RenderSettings.h"

namespace Platform
{
class Light;
class SceneObject;
}

// A level's look as its lighting asset under "Levels/Lighting" gives it (the file the level's
// lighting scene is built from), applied to the application's render settings. Field names are the
// asset's. Main thread only.
class LightingScriptable
{
public:
    std::shared_ptr<Platform::Material> skybox;
    Platform::Ref<Platform::SceneObject> sunSource;
    std::string sunSourceName;
    Platform::AmbientMode ambientMode = Platform::AmbientMode::Gradient;
    Platform::Colour ambientSkyColor{0.212f, 0.227f, 0.259f, 1.0f};
    Platform::Colour ambientEquatorColor{0.114f, 0.125f, 0.133f, 1.0f};
    Platform::Colour ambientGroundColor{0.047f, 0.043f, 0.035f, 1.0f};
    float ambientIntensity = 1.0f;  // 0 to 8
    Platform::DefaultReflectionMode reflectionMode = Platform::DefaultReflectionMode::Sky;
    std::int32_t reflectonResolution = Platform::RenderSettings::DEFAULT_REFLECTION_RESOLUTION;  // pixels
    float reflectionIntensity = 1.0f;                                                            // 0 to 8
    std::int32_t reflectionBounces = 1;                                                          // 1 to 5
    bool fogEnabled = false;
    Platform::Colour fogColor{0.5f, 0.5f, 0.5f, 1.0f};
    Platform::FogMode fogMode = Platform::FogMode::Linear;
    float fogStart = 0.0f;  // metres
    float fogEnd = 300.0f;  // metres, above fogStart

    // The asset at a resource path; null when it is missing or does not parse.
    static std::shared_ptr<LightingScriptable> Load(const std::string& resourcePath);
    static std::shared_ptr<LightingScriptable> FromDef(const LightingSceneDef& def);

    // Sky material, ambient mode, the three ambient colours, ambient intensity, reflection mode,
    // resolution, intensity and bounces, in that order, on the current application's settings
    // (nothing without an application).
    void ApplyLightingSettings() const;
    // Fog on or off, colour, mode, start and end distances.
    void ApplyFogSettings() const;
    // Keeps `go` and its name as the sun's source; a null object changes nothing.
    void SetSun(Platform::SceneObject* go);
    // Makes `light` the render settings' sun.
    void ApplySun(Platform::Light* light) const;
};
