#pragma once

#include <algorithm>

#include "platform/engine/Component.h"
#include "platform/render/RenderTypes.h"

namespace Platform {

enum class LightType {
    Directional, // lights along the object's forward axis, from infinitely far
    Point,
    Spot, // a cone along the object's forward axis
};

enum class LightShadows {
    None,
    Hard,
    Soft,
};

// A light source on a scene object; it lights the scene while active and enabled. Range in metres,
// spot angle in degrees (full cone). Main thread only.
class Light : public Component {
public:
    LightType Type() const { return m_type; }
    void SetType(LightType type) { m_type = type; }
    const Colour& GetColour() const { return m_colour; }
    void SetColour(const Colour& colour) { m_colour = colour; }
    // 0 or more.
    float Intensity() const { return m_intensity; }
    void SetIntensity(float intensity) { m_intensity = std::max(intensity, 0.0f); }
    float Range() const { return m_range; }
    void SetRange(float metres) { m_range = std::max(metres, 0.0f); }
    // Kept within [1, 179].
    float SpotAngle() const { return m_spotAngle; }
    void SetSpotAngle(float degrees) { m_spotAngle = std::clamp(degrees, 1.0f, 179.0f); }
    LightShadows Shadows() const { return m_shadows; }
    void SetShadows(LightShadows shadows) { m_shadows = shadows; }

    void OnEnabled() override;
    void OnDisabled() override;

private:
    LightType m_type = LightType::Directional;
    Colour m_colour = Colours::WHITE;
    float m_intensity = 1.0f;
    float m_range = 10.0f;
    float m_spotAngle = 30.0f;
    LightShadows m_shadows = LightShadows::None;
};

}
