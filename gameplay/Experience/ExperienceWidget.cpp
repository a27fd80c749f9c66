/*
 * Draws the level labels and a fill bar that trails the real progress. `m_value` is the target and
 * `m_followValue` the fill on show: events set the target through `SetValue`, and the endless
 * `Roll` routine moves the shown fill after it. On a level-up the manager sends `LevelUp` first,
 * so `Init` jumps the bar to the new progress and the `XPChanged` that follows finds the target
 * already equal.
 */
#include "gameplay/Experience/ExperienceWidget.h"

#include <algorithm>
#include <cmath>

#include "gameplay/Experience/ExperienceManager.h"

namespace QVGameplay
{

namespace
{

bool Approximately(float a, float b)
{
    return std::fabs(a - b) <= std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1e-6f);
}

}

void ExperienceWidget::OnCreated()
{
    m_xpChanged = ExperienceManager::XPChanged.Connect([this](float value) { SetValue(value, true); });
    m_levelUp = ExperienceManager::LevelUp.Connect([this](std::int32_t, std::int32_t) { Init(); });
}

void ExperienceWidget::OnStart()
{
    Init();
    StartRoutine(Roll());
}

void ExperienceWidget::Init()
{
    ExperienceManager* manager = ExperienceManager::Instance();
    const std::int32_t level = manager != nullptr ? manager->Level() : 0;
    if (Platform::TextLabel* label = m_levelText.Get())
    {
        label->SetText(m_prefix + " " + std::to_string(level + 1) + " " + m_suffix);
    }
    if (Platform::TextLabel* label = m_nextLevelText.Get())
    {
        label->SetText(m_prefix + " " + std::to_string(level + 2) + " " + m_suffix);
    }
    m_value = manager != nullptr ? manager->CurrentXPNormalized() : 0.0f;
    SetValue(m_value, false);
}

void ExperienceWidget::SetValue(float newValue, bool animate)
{
    float shown = newValue;
    if (!animate)
    {
        m_followValue = newValue;
    }
    else if (Approximately(newValue, m_value))
    {
        shown = m_followValue;
    }
    else
    {
        // The bar first jumps to the old target: at 0.4 on its way to 0.6, a new 0.8 puts it at
        // 0.6.
        shown = m_value;
        m_followValue = m_value;
    }
    m_value = newValue;
    ShowFill(shown);
}

void ExperienceWidget::ShowFill(float value)
{
    if (Platform::Image* image = m_progressImage.Get())
    {
        image->SetFillAmount(value);
    }
}

Platform::Routine ExperienceWidget::Roll()
{
    while (true)
    {
        co_await Platform::WaitSeconds{m_valueDelay};
        const float gap = m_value - m_followValue;
        if (Approximately(m_value, m_followValue) || gap < m_stepValue)
        {
            m_followValue = m_value;
        }
        else
        {
            // With a speed of 4 and a step of 0.02, a gap of 0.4 closes by 0.1 and one of 0.05 by
            // 0.02. The gap is at least `m_stepValue` here, so no step passes the target.
            m_followValue += std::max(gap / static_cast<float>(std::max(m_valueInterpSpeed, 1)), m_stepValue);
        }
        ShowFill(m_followValue);
    }
}

}
