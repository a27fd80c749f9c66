/*
 * Rolls a shown number towards a target and writes it to a label. SetValue sets the target, and
 * the endless routine takes one step after each delay, so a target changed meanwhile is picked up
 * at the next step.
 */
#include "gameplay/Widgets/CounterWidget.h"

#include <algorithm>

#include "core/Quorvin.h"
#include "platform/engine/TextFormat.h"
#include "platform/engine/Time.h"

namespace QVGameplay
{

std::int64_t RollTowards(std::int64_t shown, std::int64_t target, std::int32_t interpSpeed)
{
    if (shown == target)
    {
        return shown;
    }
    // The gap between two 64-bit values can need 65 bits, hence the wider type.
    const __int128 gap = static_cast<__int128>(target) - shown;
    // With speed 4 a gap of 10 closes in steps of 2, 2 and then six times 1.
    __int128 step = gap / std::max(interpSpeed, 1);
    if (step == 0)
    {
        step = gap > 0 ? 1 : -1;
    }
    return static_cast<std::int64_t>(shown + step);
}

std::string FormatGroupedCount(std::int64_t value)
{
    return Platform::TextFormat::ToString(value, "n0");
}

void CounterWidget::SetValue(std::int64_t newValue, bool animate)
{
    if (!animate)
    {
        m_followValue = newValue;
    }
    else if (newValue != m_value)
    {
        // A roll still under way is cut short here: the shown number first jumps to the old
        // target.
        m_followValue = m_value;
    }
    m_value = newValue;
    WriteLabel();
}

void CounterWidget::DoHaptics()
{
    if (!m_hapticsEnabled)
    {
        return;
    }
    m_hapticTimer += Platform::Time::DeltaTime();
    if (m_hapticTimer >= m_timeBetweenHaptics)
    {
        Quorvin::TriggerHaptics(m_hapticType);
        // Subtracting the interval carries the overshoot into the next one.
        m_hapticTimer -= m_timeBetweenHaptics;
    }
}

void CounterWidget::WriteLabel()
{
    if (Platform::TextLabel* label = m_label.Get())
    {
        label->SetText(CounterText(m_followValue));
    }
}

void CounterWidget::StartRoll()
{
    StartRoutine(Roll());
}

Platform::Routine CounterWidget::Roll()
{
    while (true)
    {
        co_await Platform::WaitSeconds{m_valueDelay};
        if (m_followValue != m_value)
        {
            m_followValue = RollTowards(m_followValue, m_value, m_valueInterpSpeed);
            DoHaptics();
            WriteLabel();
        }
    }
}

}
