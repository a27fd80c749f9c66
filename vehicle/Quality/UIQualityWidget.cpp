/*
 * Connects the panel's controls to the engine's quality and screen services and keeps the label in
 * step with the level. `OnStart` records the screen resolution and subscribes the handlers,
 * `OnDestroyed` takes them off again, and both quality handlers finish in `UpdateQualityText`. The
 * level is not stored here: it is read back from the service.
 */
#include "vehicle/Quality/UIQualityWidget.h"

#include <cmath>

#include "platform/engine/Application.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/Toggle.h"

namespace
{

Platform::QualitySettings& Quality()
{
    return Platform::Application::Current()->Service<Platform::QualitySettings>();
}

}

void UIQualityWidget::SetControls(Platform::Ref<Platform::Button> increase, Platform::Ref<Platform::Button> decrease,
                                  Platform::Ref<Platform::Toggle> halfResolution)
{
    m_increase = increase;
    m_decrease = decrease;
    m_halfResolution = halfResolution;
}

void UIQualityWidget::OnStart()
{
    // Recorded once as the base for both toggle states. Halving the current size instead would
    // shrink it again on a repeated switch: 1920 to 960, then to 480.
    m_defaultResolution = Platform::Application::Current()->Service<Platform::Screen>().CurrentResolution();
    if (Platform::Button* increase = m_increase.Get())
    {
        increase->OnClick().Add(this, [this] { IncreaseQuality(); });
    }
    if (Platform::Button* decrease = m_decrease.Get())
    {
        decrease->OnClick().Add(this, [this] { DecreaseQuality(); });
    }
    if (Platform::Toggle* toggle = m_halfResolution.Get())
    {
        toggle->OnValueChanged().Add(this, [this](bool enabled) { SwitchHalfResolution(enabled); });
    }
    UpdateQualityText();
}

void UIQualityWidget::OnDestroyed()
{
    // Handlers were added under the key `this`, so `Remove(this)` finds them; a control that is
    // already gone is skipped.
    if (Platform::Button* increase = m_increase.Get())
    {
        increase->OnClick().Remove(this);
    }
    if (Platform::Button* decrease = m_decrease.Get())
    {
        decrease->OnClick().Remove(this);
    }
    if (Platform::Toggle* toggle = m_halfResolution.Get())
    {
        toggle->OnValueChanged().Remove(this);
    }
}

void UIQualityWidget::IncreaseQuality()
{
    Quality().IncreaseLevel(true);
    UpdateQualityText();
}

void UIQualityWidget::DecreaseQuality()
{
    Quality().DecreaseLevel(true);
    UpdateQualityText();
}

void UIQualityWidget::SwitchHalfResolution(bool enabled)
{
    const float factor = enabled ? 0.5f : 1.0f;
    // A start width of 1366 halves to 683; 1365 gives 682.5, which becomes 682 under the default
    // rounding mode.
    const auto width =
        static_cast<std::int32_t>(std::nearbyint(static_cast<float>(m_defaultResolution.width) * factor));
    const auto height =
        static_cast<std::int32_t>(std::nearbyint(static_cast<float>(m_defaultResolution.height) * factor));
    Platform::Application::Current()
        ->Service<Platform::Screen>()
        .SetResolution(width, height, Platform::FullScreenMode::ExclusiveFullScreen, 60);
}

void UIQualityWidget::UpdateQualityText()
{
    Platform::TextLabel* label = m_currentQualityText.Get();
    if (label == nullptr)
    {
        return;
    }
    const std::int32_t level = Quality().GetQualityLevel();
    // Levels 0 to 5 use the table, so level 2 reads "Medium"; a negative level, or 6 and up, falls
    // back to the engine's name.
    label->SetText(level >= 0 && level < static_cast<std::int32_t>(s_defaultSettingsNames.size())
                       ? s_defaultSettingsNames[static_cast<std::size_t>(level)]
                       : Quality().CurrentName());
}
