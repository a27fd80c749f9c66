#pragma once

#include <array>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/render/RenderTypes.h"

namespace Platform
{
class Button;
class TextLabel;
class Toggle;
}

// A debug panel that shows the engine's quality level by name, steps it up and down, and switches
// the screen between full and half of the resolution it had when the panel started. Its buttons
// and toggle are scene data, bound when the panel starts; nothing else calls it. Main thread only.
class UIQualityWidget : public Platform::Component
{
public:
    // Index = engine quality level. A level beyond them shows the engine's own name of it.
    static inline const std::array<std::string, 6> s_defaultSettingsNames = {"Very Low", "Low",       "Medium",
                                                                             "High",     "Very High", "Ultra"};

    void SetQualityText(Platform::Ref<Platform::TextLabel> label) { m_currentQualityText = label; }
    void SetControls(Platform::Ref<Platform::Button> increase, Platform::Ref<Platform::Button> decrease,
                     Platform::Ref<Platform::Toggle> halfResolution);

    // The level one up / down, with its expensive changes applied, then the label.
    void IncreaseQuality();
    void DecreaseQuality();
    // Half (rounded, halves to even) or the full start resolution, exclusive full screen, 60 Hz.
    void SwitchHalfResolution(bool enabled);
    void UpdateQualityText();

    void OnStart() override;
    void OnDestroyed() override;

private:
    Platform::Ref<Platform::TextLabel> m_currentQualityText;
    Platform::Ref<Platform::Button> m_increase;
    Platform::Ref<Platform::Button> m_decrease;
    Platform::Ref<Platform::Toggle> m_halfResolution;
    Platform::Resolution m_defaultResolution;
};
