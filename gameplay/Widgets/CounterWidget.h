#pragma once

#include <cstdint>
#include <string>

#include "core/Access/HapticsAccess.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/TextLabel.h"

namespace QVGameplay
{

// One step of the library's rolling counters: `shown` moves towards `target` by
// (target - shown) / interpSpeed, truncated towards zero, and at least one unit, so it always ends
// exactly on the target. Speeds below 1 count as 1; the gap is taken without overflow.
std::int64_t RollTowards(std::int64_t shown, std::int64_t target, std::int32_t interpSpeed);

// A 64-bit count with the invariant (English) culture's thousands separators and no decimals, the
// counters' "{0:n0}" text: 1234567 gives "1,234,567".
std::string FormatGroupedCount(std::int64_t value);

// Base of the counters that roll a label towards a 64-bit value (coins, named resources): every
// `m_valueDelay` seconds of scaled time the shown number takes one `RollTowards` step, with an
// optional haptic pulse each time `m_timeBetweenHaptics` of frame time has gathered while rolling.
// The derived widget decides the text and when the roll runs (`StartRoll`). Main thread only.
class CounterWidget : public Platform::Component
{
public:
    void SetLabel(Platform::TextLabel* label) { m_label = label; }
    void SetPrefix(std::string prefix) { m_prefix = std::move(prefix); }
    void SetSuffix(std::string suffix) { m_suffix = std::move(suffix); }
    // Values below 1 count as 1.
    void SetValueInterpSpeed(std::int32_t speed) { m_valueInterpSpeed = speed; }
    void SetValueDelay(float seconds) { m_valueDelay = seconds; }
    void SetHaptics(bool enabled, float timeBetweenHaptics = 0.2f,
                    QVHaptics::Haptics::HapticType type = QVHaptics::Haptics::HapticType::LIGHT)
    {
        m_hapticsEnabled = enabled;
        m_timeBetweenHaptics = timeBetweenHaptics;
        m_hapticType = type;
    }

    // Without animation the counter jumps; with it, a new value rolls from the old target (an
    // unchanged one keeps rolling where it is). The label is written at once.
    void SetValue(std::int64_t newValue, bool animate);
    std::int64_t Value() const { return m_value; }
    std::int64_t ShownValue() const { return m_followValue; }

    // Only with haptics on: adds the frame time and pulses when the interval is reached.
    void DoHaptics();

protected:
    virtual std::string CounterText(std::int64_t shown) const = 0;
    void WriteLabel();
    void StartRoll();

    Platform::Ref<Platform::TextLabel> m_label;
    std::string m_suffix;
    std::string m_prefix;
    std::int32_t m_valueInterpSpeed = 4;
    float m_valueDelay = 0.03f;  // seconds of scaled time between two steps
    bool m_hapticsEnabled = false;
    float m_timeBetweenHaptics = 0.2f;  // seconds of frame time between two pulses
    QVHaptics::Haptics::HapticType m_hapticType = QVHaptics::Haptics::HapticType::LIGHT;
    float m_hapticTimer = 0.0f;
    std::int64_t m_value = 0;
    std::int64_t m_followValue = 0;

private:
    Platform::Routine Roll();
};

}
