/*
 * Holds the logic both failure offers run on: reading the timings, moving the bar, delaying the
 * refusal button and building the panel. It keeps no state of its own; the elapsed time belongs to
 * the pop-up and is passed in by reference each frame. The bar follows game time and stands still
 * while time is paused, whereas the button's delay follows real time and runs on.
 */
#include "game/PopUps/PopUpLastChanceOffer.h"

#include <memory>
#include <utility>

#include "core/Localisation/UITextLookup.h"
#include "core/Quorvin.h"
#include "core/UI/UITemplateKit.h"
#include "platform/engine/Time.h"
#include "platform/ui/TextLabel.h"
#include "records/GameSettings/GameSettings.h"
#include "records/GameSettings/GorsedaleSettings.h"

namespace LastChanceOffer
{
namespace
{

using Kit = QVCore::UI::UITemplateKit;

constexpr glm::vec2 PANEL_SIZE{860.0f, 900.0f};
constexpr glm::vec2 TITLE_SIZE{760.0f, 140.0f};
constexpr glm::vec2 BAR_SIZE{700.0f, 60.0f};
constexpr glm::vec2 BUTTON_SIZE{560.0f, 140.0f};
constexpr Platform::Colour BAR_BACK_COLOUR{0.05f, 0.05f, 0.05f, 1.0f};
constexpr Platform::Colour BAR_FILL_COLOUR{0.86f, 0.22f, 0.16f, 1.0f};

}

Timings CurrentTimings()
{
    const auto settings = Quorvin::GetGameSettings();
    // Settings, the game's block or its lastChanceSettings may each be absent; every such case
    // ends as null and selects the defaults below.
    const auto block =
        settings && settings->gorsedaleSettings ? settings->gorsedaleSettings->lastChanceSettings : nullptr;
    const QVGameSettings::GameSettings::LastChanceSettings defaults;
    const auto& values = block ? *block : defaults;
    return {.recoverTimer = values.recoverTimer, .timeBeforeNoThanksShown = values.timeBeforeNoThanksShown};
}

float NoThanksDelaySeconds(std::int32_t timeBeforeNoThanksShown)
{
    // The division is done on integers before the cast, so part seconds are dropped: 999 ms gives
    // no delay at all.
    return static_cast<float>(timeBeforeNoThanksShown / 1000);
}

bool AdvanceCountdown(float& elapsed, float duration, Platform::Image* fill)
{
    if (duration <= 0.0f)
    {
        if (fill != nullptr)
        {
            fill->SetFillAmount(1.0f);
        }
        return true;
    }
    // With a duration of 5 s, 2 s elapsed and a frame of 0.5 s, elapsed becomes 2.5 and the bar
    // shows 0.5.
    elapsed += Platform::Time::DeltaTime();
    if (fill != nullptr)
    {
        fill->SetFillAmount(elapsed / duration);
    }
    // Stays true on later calls too, so the caller must keep its own flag against acting on it
    // twice.
    return duration <= elapsed;
}

Platform::Routine ShowAfterRealtime(Platform::Ref<Platform::SceneObject> button, float seconds)
{
    if (Platform::SceneObject* object = button.Get())
    {
        object->SetActive(false);
    }
    co_await Platform::WaitRealSeconds{static_cast<double>(seconds)};
    // Looked up again because the button may have been destroyed during the wait; a raw pointer
    // kept across it could dangle.
    if (Platform::SceneObject* object = button.Get())
    {
        object->SetActive(true);
    }
}

Panel BuildPanel(Platform::SceneObject& root, const std::string& titleKey)
{
    Kit::StretchOverParent(root);
    Kit::AddPopUpAnimator(root);
    Kit::MakeBlocker(root);
    Platform::Image* panel = Kit::MakeImage(root, "Panel", {0.0f, 0.0f}, PANEL_SIZE);
    Platform::TextLabel* title =
        Kit::MakeLabel(panel->Owner(), "Title", {0.0f, 340.0f}, TITLE_SIZE, "", Kit::Role::Title);
    title->Owner().AddComponent<QVLocalisation::Localisation::UITextLookup>(titleKey);
    Kit::MakeImage(panel->Owner(), "RecoverBar", {0.0f, 180.0f}, BAR_SIZE, BAR_BACK_COLOUR);
    // Has the same place and size as the bar behind it, so the uncovered part of that bar is the
    // time left.
    Platform::Image* fill = Kit::MakeImage(panel->Owner(), "RecoverFill", {0.0f, 180.0f}, BAR_SIZE, BAR_FILL_COLOUR);
    fill->SetFillMethod(Platform::FillMethod::Horizontal);
    fill->SetFillOrigin(0);
    fill->SetFillAmount(0.0f);
    return {.fill = fill, .panel = &panel->Owner()};
}

Platform::Button* AddButton(Platform::SceneObject& panel, const std::string& name, float y, const std::string& textKey,
                            std::function<void()> onClick)
{
    Platform::Button* button = Kit::MakeButton(panel, name, {0.0f, y}, BUTTON_SIZE, "", std::move(onClick));
    // Relies on the button's first child being its label. The button is made with empty text, and
    // the key is given to the lookup there.
    button->Owner().Child(0)->AddComponent<QVLocalisation::Localisation::UITextLookup>(textKey);
    return button;
}

}
