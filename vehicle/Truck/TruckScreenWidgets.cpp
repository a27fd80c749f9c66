/*
 * Builds the truck's on-screen controls under a given root: each image or button object is made
 * through the template kit, then the component that runs it is added and wired to it. No widget
 * pointer is returned or stored, so the scene tree is what holds them.
 */
#include "vehicle/Truck/TruckScreenWidgets.h"

#include "core/UI/UITemplateKit.h"
#include "core/Utils/CurveAssets.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "vehicle/Fuel/FuelGuage.h"
#include "vehicle/Fuel/FuelPanel.h"
#include "vehicle/Input/SteeringWheel.h"

namespace
{

using Kit = QVCore::UI::UITemplateKit;

constexpr float INTRO_SECONDS = 0.6f;
constexpr float IDLE_SECONDS = 1.0f;

}

void TruckScreenWidgets::AddTo(Platform::SceneObject& screenRoot)
{
    SteeringWheel::Create(&screenRoot);

    Platform::Image* gauge = Kit::MakeImage(screenRoot, GAUGE_NAME, {0.0f, 0.0f}, {180.0f, 28.0f});
    gauge->SetFillAmount(1.0f);
    auto* guage = gauge->Owner().AddComponent<FuelGuage>();
    guage->m_guage = gauge;
    // A gradient that fails to load gives way to a default one, so the gauge is still built.
    guage->m_fillColor = QVCore::Utils::CurveAssets::LoadGradient(GRADIENT_PATH).value_or(Platform::Gradient{});
    // States and durations pair up by position, so the middle state gets 0.6 s and the other two 1
    // s.
    guage->m_uiAnimator = Kit::AddAnimator(gauge->Owner(),
                                           {FuelGuage::FUEL_IDLE_ANIMATION, FuelGuage::LOW_FUEL_REFILL_ANIMATION,
                                            FuelGuage::LOW_FUEL_WARNING_ANIMATION},
                                           {IDLE_SECONDS, INTRO_SECONDS, IDLE_SECONDS});

    Platform::Button* refill =
        Kit::MakeButton(screenRoot, FuelPanel::BUTTON_NAME, {380.0f, -820.0f}, {220.0f, 120.0f}, "", {});
    auto* panel = refill->Owner().AddComponent<FuelPanel>();
    Platform::Ref<FuelPanel> handle(panel);
    // The handler keeps a Ref and resolves it on each press, so a press after the panel is gone
    // does nothing.
    refill->OnClick().Add(panel, [handle] {
        if (FuelPanel* live = handle.Get())
        {
            live->OnRefillPressed();
        }
    });
}
