#pragma once

#include <cstdint>
#include <functional>

// The back-off of a provider's advert loads: consecutive failures wait 5, 15 and 35 s, then 60 s
// for the fourth and every later one; retries never stop. A success resets the count
// (`ResetPow`). Counted down by the time the caller passes to `Tick` (the manager passes unscaled
// frame time, so a countdown runs on while the game's time scale is 0). Main thread only.
class ExponentialRetry
{
public:
    // `maxPow` is kept for the callers; the schedule does not consult it.
    ExponentialRetry(std::function<void()> triggerCallback, std::int32_t maxPow);

    // Schedules one retry after the delay for the failures so far, then counts one more failure. A
    // start while a countdown runs replaces it.
    void StartRetryTimer();
    // Counts the pending retry down by `time` seconds; when it reaches 0 or less the callback runs
    // once. Without a pending retry nothing happens.
    void Tick(float time);
    // Forgets the failures so far; a running countdown goes on.
    void ResetPow() { m_retryPow = 0.0f; }

    float RetryTimer() const { return m_retryTimer; }
    std::int32_t Failures() const { return static_cast<std::int32_t>(m_retryPow); }

private:
    static constexpr float SEQUENCE[] = {5.0f, 15.0f, 35.0f, 60.0f};

    std::function<void()> m_triggerCallback;
    std::int32_t m_maxPow = 0;
    float m_retryTimer = 0.0f;
    float m_retryPow = 0.0f;
};
