#pragma once

#include <string>

#include <glm/vec2.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/ui/TextLabel.h"

// One first-time prompt along the first stage: shown once the run loop's stage progress reaches
// `x` of its trigger time, hidden once it reaches `y` (a later frame at the earliest), and armed
// again on `RestartedGame`. Only while a run is under way. Main thread only.
class FTUETrigger : public Platform::Component
{
public:
    void Set(std::string ftueText, glm::vec2 triggerTime, bool pauseGame);
    std::int32_t Step() const { return m_step; }

    void OnCreated() override;
    void OnFrame() override;
    void OnDestroyed() override { m_restarted.Disconnect(); }

private:
    std::string m_ftueText;
    glm::vec2 m_triggerTime{0.0f};
    bool m_pauseGame = false;
    std::int32_t m_step = 0;
    Platform::EventConnection m_restarted;
};

// The result screens' hint: when first run shows hint i of the tuning's hints, i the saved
// "LAST_HINT_IDX" reduced modulo the hint count, and saves (i + 1) modulo that count. With no
// hints it shows and saves nothing. Main thread only.
class PanelHint : public Platform::Component
{
public:
    void SetDisplayText(Platform::TextLabel* label) { m_displayText = label; }
    void OnStart() override;

private:
    Platform::Ref<Platform::TextLabel> m_displayText;
};

// The game screen's remaining distance: once, when created, the localised format of its key with
// the percentage of the stage still ahead rounded up; the label is enabled only while the tuning
// shows the distance. Main thread only.
class PanelDistanceRemaining : public Platform::Component
{
public:
    static constexpr const char* DEFAULT_LOCALE_KEY = "UI.DistanceRemaining";

    void Set(std::string localeKey, Platform::TextLabel* label);
    void OnCreated() override;

private:
    std::string m_localeKey = DEFAULT_LOCALE_KEY;
    Platform::Ref<Platform::TextLabel> m_displayText;
};

// A text near a stage's end: hidden when the end is reached, only in the current stage's scene.
class EndOfLevelText : public Platform::Component
{
public:
    void OnCreated() override;
    void OnDestroyed() override { m_endReached.Disconnect(); }

private:
    Platform::EventConnection m_endReached;
};
