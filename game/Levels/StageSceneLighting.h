#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <glm/vec3.hpp>

#include "platform/render/Light.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderTypes.h"

// A level's lighting and occlusion scene as its file under "Levels/Lighting" gives it: the look the
// render settings take while the level plays, and the sun that lights it. The field names are those
// of the level's lighting asset, which reads the same file.
struct LightingSceneDef
{
    std::string name;                // the scene's name, "Level<N>Lighting"
    std::string skyboxName = "Sky";  // the sky material's name
    Platform::Colour skyboxColour{0.5f, 0.7f, 0.9f, 1.0f};
    std::string sunSourceName = "Sun";
    glm::vec3 sunEulerDegrees{50.0f, -30.0f, 0.0f};  // the sun's rotation (engine Euler order)
    Platform::Colour sunColour{1.0f, 0.96f, 0.9f, 1.0f};
    float sunIntensity = 1.0f;  // 0 to 8
    Platform::LightShadows sunShadows = Platform::LightShadows::Soft;
    Platform::AmbientMode ambientMode = Platform::AmbientMode::Gradient;
    Platform::Colour ambientSkyColor{0.212f, 0.227f, 0.259f, 1.0f};
    Platform::Colour ambientEquatorColor{0.114f, 0.125f, 0.133f, 1.0f};
    Platform::Colour ambientGroundColor{0.047f, 0.043f, 0.035f, 1.0f};
    float ambientIntensity = 1.0f;  // 0 to 8
    Platform::DefaultReflectionMode reflectionMode = Platform::DefaultReflectionMode::Sky;
    int32_t reflectonResolution = Platform::RenderSettings::DEFAULT_REFLECTION_RESOLUTION;  // pixels, 1 to 2048
    float reflectionIntensity = 1.0f;                                                       // 0 to 8
    int32_t reflectionBounces = 1;                                                          // 1 to 5
    bool fogEnabled = false;
    Platform::Colour fogColor{0.5f, 0.5f, 0.5f, 1.0f};
    Platform::FogMode fogMode = Platform::FogMode::Linear;
    float fogStart = 0.0f;  // metres, 0 or more
    float fogEnd = 300.0f;  // metres, above fogStart
};

// Reads, builds and applies lighting scenes. Main thread only.
class StageSceneLighting
{
public:
    StageSceneLighting() = delete;

    // None when the text is not a JSON object or a value has the wrong type or range. Safe on any
    // input.
    static std::optional<LightingSceneDef> Parse(std::string_view name, std::string_view text);

    // In the scene being built: a root object named after the scene with the sun as its child, and
    // the render settings of the current application set from the definition, the sun included.
    static void Build(const LightingSceneDef& def);

    // Sets the render settings from the definition; the sun is left as it is.
    static void Apply(const LightingSceneDef& def, Platform::RenderSettings& settings);
};
