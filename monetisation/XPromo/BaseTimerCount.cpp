/*
 * Runs a count-down that ends by swapping its label for a button. OnStart looks up the components
 * that DisplayTime and ListenToButton use, StartTimer loads the full time, and OnFrame counts it
 * down and triggers the swap.
 */
#include "monetisation/XPromo/BaseTimerCount.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"

namespace QVXPromo::UI
{

namespace
{

constexpr float SECONDS_SHOWN_MODULO = 60.0f;

}

void BaseTimerCount::SetTimerObjects(Platform::Ref<Platform::SceneObject> timerSprite,
                                     Platform::Ref<Platform::SceneObject> timerText,
                                     Platform::Ref<Platform::SceneObject> button)
{
    m_timerSprite = timerSprite;
    m_timerText = timerText;
    m_button = button;
}

void BaseTimerCount::OnStart()
{
    if (Platform::SceneObject* text = m_timerText.Get())
    {
        m_textComponent = text->GetComponent<Platform::TextLabel>();
    }
    if (Platform::SceneObject* sprite = m_timerSprite.Get())
    {
        m_imageComponent = sprite->GetComponent<Platform::Image>();
    }
    if (Platform::SceneObject* button = m_button.Get())
    {
        m_buttonComponent = button->GetComponent<Platform::Button>();
    }
}

// Call after OnStart: before it the button is not yet found, and the handler is dropped without
// notice.
void BaseTimerCount::ListenToButton(std::function<void()> onClick)
{
    if (Platform::Button* button = m_buttonComponent.Get())
    {
        m_buttonClick = button->OnClick().Connect(std::move(onClick));
    }
}

void BaseTimerCount::StartTimer()
{
    m_startTime = true;
    m_timeRemaining = m_fullTime;
}

// DisplayTime divides by this value too, so a change from 10 to 20 with 5 s left moves the ring
// from 0.5 to 0.25 on the next frame.
void BaseTimerCount::SetTotalTime(std::int32_t time)
{
    m_fullTime = static_cast<float>(time);
}

// Resuming with no time left makes the next OnFrame run the ending again.
void BaseTimerCount::EnableTimer(bool enable)
{
    m_startTime = enable;
}

void BaseTimerCount::OnFrame()
{
    if (!m_startTime)
    {
        return;
    }
    // The frame that crosses zero still draws; the swap follows on the next running frame.
    if (m_timeRemaining > 0.0f)
    {
        m_timeRemaining -= Platform::Time::UnscaledDeltaTime();
        DisplayTime(m_timeRemaining);
        return;
    }
    m_startTime = false;
    m_timeRemaining = 0.0f;
    Platform::SceneObject* text = m_timerText.Get();
    Platform::SceneObject* button = m_button.Get();
    // Swaps only when both objects exist, so the label is not hidden with no button to replace it.
    if (text != nullptr && button != nullptr)
    {
        text->SetActive(false);
        button->SetActive(true);
    }
}

void BaseTimerCount::DisplayTime(float timeToDisplay)
{
    // The last frame's step may overshoot zero; the label never counts below 0.
    const float shown = std::max(timeToDisplay, 0.0f);
    if (Platform::TextLabel* label = m_textComponent.Get())
    {
        label->SetText(std::to_string(static_cast<int>(std::floor(std::fmod(shown + 1.0f, SECONDS_SHOWN_MODULO)))));
    }
    if (Platform::Image* image = m_imageComponent.Get())
    {
        // With 2.5 s left of 10 the ring is at 0.25 and the label shows "3". A full time of 0 or
        // less gives an empty ring and avoids the division.
        image->SetFillAmount(m_fullTime > 0.0f ? std::clamp(shown / m_fullTime, 0.0f, 1.0f) : 0.0f);
    }
}

}
