/*
 * Turns the time between frames into a rate, keeps the newest samples and writes their mean to the
 * label. OnCreated must run before the first OnFrame, as it finds the label and sets the starting
 * time.
 */
#include "core/UI/FrameCounterWidget.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "core/Utils/TimeUtils.h"

namespace QVCore::UI
{

void FrameCounterWidget::OnCreated()
{
    m_text = GetComponent<Platform::TextLabel>();
    // Without this the first interval would count from 0 and add a rate close to zero to the mean.
    m_lastTime = Utils::TimeUtils::GetEpochTimeMills();
}

void FrameCounterWidget::OnFrame()
{
    const std::int64_t now = Utils::TimeUtils::GetEpochTimeMills();
    const std::int64_t intervalMs = now - m_lastTime;
    // m_lastTime is left as it was, so the next sample also covers this frame. The check also
    // keeps the division below away from zero; 20 ms gives a rate of 50.
    if (intervalMs <= 0)
    {
        return;
    }
    const float rate = 1.0f / (static_cast<float>(intervalMs) / 1000.0f);
    m_fps.insert(m_fps.begin(), rate);
    if (m_fps.size() > MAX_SAMPLES)
    {
        const float last = m_fps.back();
        m_fps.erase(std::find(m_fps.begin(), m_fps.end(), last));
    }
    const float mean = std::accumulate(m_fps.begin(), m_fps.end(), 0.0f) / static_cast<float>(m_fps.size());
    if (Platform::TextLabel* label = m_text.Get())
    {
        label->SetText(PREFIX + FormatRate(mean));
    }
    m_lastTime = now;
}

std::string FrameCounterWidget::FormatRate(float value)
{
    if (!std::isfinite(value))
    {
        return {};
    }
    // Working in whole hundredths avoids float digits in the text: 59.946 becomes 5995, then 59
    // and 95.
    const double hundredths = std::nearbyint(static_cast<double>(value) * 100.0);
    const bool negative = hundredths < 0.0;
    const auto magnitude = static_cast<std::int64_t>(std::fabs(hundredths));
    const std::int64_t whole = magnitude / 100;
    std::int64_t fraction = magnitude % 100;
    std::string text = negative && magnitude != 0 ? "-" : "";
    if (whole != 0)
    {
        text += std::to_string(whole);
    }
    if (fraction != 0)
    {
        // The padding keeps the place value: 5 becomes "05" and prints as ".05", while 50 loses
        // its zero and prints as ".5".
        std::string digits = fraction < 10 ? "0" + std::to_string(fraction) : std::to_string(fraction);
        if (digits.back() == '0')
        {
            digits.pop_back();
        }
        text += "." + digits;
    }
    return text;
}

}
