#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"

namespace QVGameplay
{

// Shows the experience manager's current and next level (counted from 1) and a progress bar that
// eases up towards each new value: every `m_valueDelay` seconds of scaled time it closes
// 1/`m_valueInterpSpeed` of the gap, never less than `m_stepValue`; a falling value (after a
// level-up) snaps at once. The labels and the image are set by the scene before the first frame,
// when the widget reads the manager. Main thread only.
class ExperienceWidget : public Platform::Component
{
public:
    void SetLevelText(Platform::TextLabel* label) { m_levelText = label; }
    void SetNextLevelText(Platform::TextLabel* label) { m_nextLevelText = label; }
    void SetProgressImage(Platform::Image* image) { m_progressImage = image; }
    void SetPrefix(std::string prefix) { m_prefix = std::move(prefix); }
    void SetSuffix(std::string suffix) { m_suffix = std::move(suffix); }
    // Values below 1 count as 1.
    void SetValueInterpSpeed(std::int32_t speed) { m_valueInterpSpeed = speed; }
    void SetValueDelay(float seconds) { m_valueDelay = seconds; }
    void SetStepValue(float step) { m_stepValue = step; }

    // Reads the level labels and the target fill from the manager; the bar jumps there.
    void Init();
    void SetValue(float newValue, bool animate);

    // The fill the bar shows, and the one it eases towards.
    float ShownValue() const { return m_followValue; }
    float TargetValue() const { return m_value; }

    void OnCreated() override;
    void OnStart() override;

private:
    Platform::Routine Roll();
    void ShowFill(float value);

    Platform::Ref<Platform::TextLabel> m_levelText;
    Platform::Ref<Platform::TextLabel> m_nextLevelText;
    Platform::Ref<Platform::Image> m_progressImage;
    std::string m_suffix;
    std::string m_prefix;
    std::int32_t m_valueInterpSpeed = 4;
    float m_valueDelay = 0.03f;  // seconds of scaled time between two bar steps
    float m_stepValue = 0.02f;   // smallest rise of one step, in fill units
    float m_value = 0.0f;
    float m_followValue = 0.0f;
    Platform::EventConnection m_xpChanged;
    Platform::EventConnection m_levelUp;
};

}
