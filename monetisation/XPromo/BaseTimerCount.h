#pragma once

#include <cstdint>
#include <functional>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"

namespace Platform
{
class SceneObject;
class TextLabel;
class Image;
class Button;
}

namespace QVXPromo::UI
{

// A count-down on a promotion's skip or close button: a label with the whole seconds left, a ring
// image whose fill is the fraction left, and the button, hidden until the count-down ends. The
// label, image and button are found on their objects at start. Counts in real time (unscaled
// frame time), so a game paused under the promotion cannot hold the button back. Main thread only.
class BaseTimerCount : public Platform::Component
{
public:
    static constexpr float DEFAULT_FULL_TIME = 10.0f;  // s

    // The scene's objects: the ring image's, the label's and the button's.
    void SetTimerObjects(Platform::Ref<Platform::SceneObject> timerSprite,
                         Platform::Ref<Platform::SceneObject> timerText, Platform::Ref<Platform::SceneObject> button);

    // Runs the count-down from the full time.
    void StartTimer();
    // Full time in whole seconds; takes effect at the next `StartTimer`.
    void SetTotalTime(std::int32_t time);
    // Pauses (false) or resumes (true) the count-down.
    void EnableTimer(bool enable);
    // The label shows floor((t + 1) mod 60), so 9.5 s shows "10" and 0.2 s shows "1"; the ring
    // fills t / full time. A negative t shows as 0.
    void DisplayTime(float timeToDisplay);

    bool IsRunning() const { return m_startTime; }
    float TimeRemaining() const { return m_timeRemaining; }
    float FullTime() const { return m_fullTime; }

    void OnStart() override;
    void OnFrame() override;

protected:
    // Calls `onClick` on each press of the button found at start, while this component lives.
    void ListenToButton(std::function<void()> onClick);

    Platform::Ref<Platform::SceneObject> m_timerSprite;
    Platform::Ref<Platform::SceneObject> m_timerText;
    Platform::Ref<Platform::SceneObject> m_button;
    Platform::Ref<Platform::TextLabel> m_textComponent;
    Platform::Ref<Platform::Image> m_imageComponent;
    Platform::Ref<Platform::Button> m_buttonComponent;
    bool m_startTime = false;
    float m_fullTime = DEFAULT_FULL_TIME;
    float m_timeRemaining = 0.0f;

private:
    Platform::EventConnection m_buttonClick;
};

}
