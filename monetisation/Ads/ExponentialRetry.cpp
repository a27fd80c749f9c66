/*
 * Turns failures into a clamped index into the delay table and counts the chosen delay down until
 * the callback fires.
 */
#include "monetisation/Ads/ExponentialRetry.h"

#include <algorithm>
#include <iterator>
#include <utility>

ExponentialRetry::ExponentialRetry(std::function<void()> triggerCallback, std::int32_t maxPow)
    : m_triggerCallback(std::move(triggerCallback)), m_maxPow(maxPow)
{
}

void ExponentialRetry::StartRetryTimer()
{
    const auto last = static_cast<std::int32_t>(std::size(SEQUENCE)) - 1;
    // The fifth failure gives index 4, clamped to 3, so it waits 60 s.
    const std::int32_t index = std::min(static_cast<std::int32_t>(m_retryPow), last);
    m_retryTimer = SEQUENCE[index];
    m_retryPow += 1.0f;
}

void ExponentialRetry::Tick(float time)
{
    if (m_retryTimer <= 0.0f)
    {
        return;
    }
    m_retryTimer -= time;
    if (m_retryTimer <= 0.0f && m_triggerCallback)
    {
        // Runs last, so a countdown started inside the callback is kept.
        m_triggerCallback();
    }
}
