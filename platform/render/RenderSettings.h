#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <utility>

#include "platform/engine/Ref.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/RenderTypes.h"

namespace Platform {

class Application;

enum class AmbientMode {
    Sky,      // lit by the sky material
    Gradient, // three colours: sky above, equator at the horizon, ground below
    Flat,     // the sky colour alone
    Custom,
};

enum class DefaultReflectionMode {
    Sky,
    Custom,
};

enum class FogMode {
    Linear,             // from the start to the end distance
    Exponential,        // by density
    ExponentialSquared, // by density
};

// The scene-wide look: sky, sun, ambient light, default reflections and fog. One per application,
// kept across scene loads; a level applies its own values over the previous ones. Distances in metres,
// colours as in RenderTypes.h. Made through `Application::Service<RenderSettings>()`. Main thread only.
class RenderSettings {
public:
    static constexpr int32_t DEFAULT_REFLECTION_RESOLUTION = 128;

    explicit RenderSettings(Application& app) { }

    // The sky's material; null draws no sky.
    const std::shared_ptr<Material>& SkyMaterial() const { return m_skyMaterial; }
    void SetSkyMaterial(std::shared_ptr<Material> material) { m_skyMaterial = std::move(material); }
    // The directional light that stands for the sun; empty when none.
    const Ref<Light>& Sun() const { return m_sun; }
    void SetSun(Ref<Light> light) { m_sun = light; }

    AmbientMode GetAmbientMode() const { return m_ambientMode; }
    void SetAmbientMode(AmbientMode mode) { m_ambientMode = mode; }
    const Colour& AmbientSkyColour() const { return m_ambientSky; }
    void SetAmbientSkyColour(const Colour& colour) { m_ambientSky = colour; }
    const Colour& AmbientEquatorColour() const { return m_ambientEquator; }
    void SetAmbientEquatorColour(const Colour& colour) { m_ambientEquator = colour; }
    const Colour& AmbientGroundColour() const { return m_ambientGround; }
    void SetAmbientGroundColour(const Colour& colour) { m_ambientGround = colour; }
    // Multiplier of the ambient light, 0 or more.
    float AmbientIntensity() const { return m_ambientIntensity; }
    void SetAmbientIntensity(float intensity) { m_ambientIntensity = std::max(intensity, 0.0f); }

    DefaultReflectionMode GetDefaultReflectionMode() const { return m_reflectionMode; }
    void SetDefaultReflectionMode(DefaultReflectionMode mode) { m_reflectionMode = mode; }
    // Pixels per side of the default reflection image, 1 or more.
    int32_t DefaultReflectionResolution() const { return m_reflectionResolution; }
    void SetDefaultReflectionResolution(int32_t pixels) { m_reflectionResolution = std::max(pixels, 1); }
    // Multiplier of reflections, 0 or more.
    float ReflectionIntensity() const { return m_reflectionIntensity; }
    void SetReflectionIntensity(float intensity) { m_reflectionIntensity = std::max(intensity, 0.0f); }
    // Times reflections see other reflections, 1 or more.
    int32_t ReflectionBounces() const { return m_reflectionBounces; }
    void SetReflectionBounces(int32_t bounces) { m_reflectionBounces = std::max(bounces, 1); }

    bool Fog() const { return m_fog; }
    void SetFog(bool enabled) { m_fog = enabled; }
    const Colour& FogColour() const { return m_fogColour; }
    void SetFogColour(const Colour& colour) { m_fogColour = colour; }
    FogMode GetFogMode() const { return m_fogMode; }
    void SetFogMode(FogMode mode) { m_fogMode = mode; }
    // Per metre, 0 or more; used by the exponential modes.
    float FogDensity() const { return m_fogDensity; }
    void SetFogDensity(float density) { m_fogDensity = std::max(density, 0.0f); }
    float FogStartDistance() const { return m_fogStart; }
    void SetFogStartDistance(float metres) { m_fogStart = metres; }
    float FogEndDistance() const { return m_fogEnd; }
    void SetFogEndDistance(float metres) { m_fogEnd = metres; }

private:
    std::shared_ptr<Material> m_skyMaterial;
    Ref<Light> m_sun;
    AmbientMode m_ambientMode = AmbientMode::Sky;
    Colour m_ambientSky{0.212f, 0.227f, 0.259f, 1.0f};
    Colour m_ambientEquator{0.114f, 0.125f, 0.133f, 1.0f};
    Colour m_ambientGround{0.047f, 0.043f, 0.035f, 1.0f};
    float m_ambientIntensity = 1.0f;
    DefaultReflectionMode m_reflectionMode = DefaultReflectionMode::Sky;
    int32_t m_reflectionResolution = DEFAULT_REFLECTION_RESOLUTION;
    float m_reflectionIntensity = 1.0f;
    int32_t m_reflectionBounces = 1;
    bool m_fog = false;
    Colour m_fogColour{0.5f, 0.5f, 0.5f, 1.0f};
    FogMode m_fogMode = FogMode::ExponentialSquared;
    float m_fogDensity = 0.01f;
    float m_fogStart = 0.0f;
    float m_fogEnd = 300.0f;
};

}
