/*
 * Fades the finish line away after a vehicle touches it. The trigger starts one routine and keeps
 * its handle, which later contacts are checked against. Each frame the routine moves one timer
 * from 0 towards 1 and derives the material, sprite and text values from it, so they reach 0
 * together.
 */
#include "vehicle/Course/FinishLineVisuals.h"

#include <algorithm>

#include "platform/engine/Time.h"
#include "platform/physics/Collider.h"
#include "platform/vehiclephysics/VehicleController.h"

namespace
{

// The clamp makes an overshooting last step land on the end value: a timer of 1.05 counts as 1.
float Lerp(float from, float to, float t)
{
    return from + (to - from) * std::clamp(t, 0.0f, 1.0f);
}

}

// Without a sprite the stored start alpha stays as it was.
void FinishLineVisuals::SpriteRendererFade::Init()
{
    if (const Platform::SpriteRenderer* sprite = spriteRenderer.Get())
    {
        startAlpha = sprite->GetColour().a;
    }
}

void FinishLineVisuals::OnTriggerEnter(Platform::Collider& other)
{
    if (FadeStarted() || other.GetComponentInParent<Platform::VehicleController>(true) == nullptr)
    {
        return;
    }
    m_fadeRoutine = StartRoutine(HideRoutine());
}

void FinishLineVisuals::OnDestroyed()
{
    if (m_forceFieldMat)
    {
        m_forceFieldMat->SetFloat(MAT_ALPHA_VAR, m_forceFieldStartAlphaMult);
    }
}

Platform::Routine FinishLineVisuals::HideRoutine()
{
    float timer = 0.0f;
    // A duration of 0 would make the rate infinite and, in a frame of time 0, the timer NaN: such
    // a line fades in one step instead.
    const bool instant = !(m_fadeDuration > 0.0f);
    // A 2 second fade has a rate of 0.5, so a frame of 0.1 seconds adds 0.05 to the timer.
    const float rate = instant ? 0.0f : 1.0f / m_fadeDuration;
    const float materialStart = m_forceFieldStartAlphaMult;
    const Platform::WorldTextRenderer* text = m_text.Get();
    const float textStart = text != nullptr ? text->GetColour().a : 0.0f;
    while (timer < 1.0f)
    {
        timer = instant ? 1.0f : timer + rate * Platform::Time::DeltaTime();
        if (materialStart >= 0.0f && m_forceFieldMat)
        {
            m_forceFieldMat->SetFloat(MAT_ALPHA_VAR, Lerp(materialStart, ALPHA_0, timer));
        }
        for (const SpriteRendererFade& fade : m_spriteRenderers)
        {
            Platform::SpriteRenderer* sprite = fade.spriteRenderer.Get();
            // A sprite that is already clear is skipped, or its stored start alpha could make it
            // visible again.
            if (sprite != nullptr && sprite->GetColour().a > ALPHA_0)
            {
                Platform::Colour colour = sprite->GetColour();
                colour.a = Lerp(fade.startAlpha, ALPHA_0, timer);
                sprite->SetColour(colour);
            }
        }
        if (Platform::WorldTextRenderer* label = m_text.Get(); label != nullptr && textStart > ALPHA_0)
        {
            Platform::Colour colour = label->GetColour();
            if (colour.a > ALPHA_0)
            {
                colour.a = Lerp(textStart, ALPHA_0, timer);
                label->SetColour(colour);
            }
        }
        co_await Platform::WaitNextFrame{};
    }
}
