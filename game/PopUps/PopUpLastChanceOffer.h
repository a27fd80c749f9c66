#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

// What the two failure offers (last chance, out of fuel) share: their remote timings, the late
// no-thanks button and the template parts.
namespace LastChanceOffer
{

// `lastChanceSettings` of the game's block, or its constructor defaults where the document lacks it.
struct Timings
{
    std::int32_t recoverTimer = 0;             // ms
    std::int32_t timeBeforeNoThanksShown = 0;  // ms
};
Timings CurrentTimings();

// The no-thanks button waits whole seconds: 2999 ms is 2 s.
float NoThanksDelaySeconds(std::int32_t timeBeforeNoThanksShown);

// A handler bound to a pop-up, safe once it has gone.
template<class T>
std::function<void()> Bind(T* popUp, void (T::*handler)())
{
    const Platform::Ref<T> target(popUp);
    return [target, handler] {
        if (T* live = target.Get())
        {
            (live->*handler)();
        }
    };
}

// One frame of an offer's countdown: adds this frame's game time to `elapsed` and shows the share
// gone on `fill`. True once the time is up; a duration of 0 or less is up at once, with a full bar
// rather than 0 / 0.
bool AdvanceCountdown(float& elapsed, float duration, Platform::Image* fill);

// Hides the button now and shows it again after the delay of real time.
Platform::Routine ShowAfterRealtime(Platform::Ref<Platform::SceneObject> button, float seconds);

// The offer's visible parts under a pop-up root: a dim blocker, a panel with a title, a filled bar
// (horizontal, from the left) and its buttons, built with the framework's template kit.
struct Panel
{
    Platform::Image* fill = nullptr;
    Platform::SceneObject* panel = nullptr;
};
Panel BuildPanel(Platform::SceneObject& root, const std::string& titleKey);
Platform::Button* AddButton(Platform::SceneObject& panel, const std::string& name, float y, const std::string& textKey,
                            std::function<void()> onClick);

}
