#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"

// "level_start" on every `RestartedGame` (the run loop's reset before each attempt): the saved level
// and stage, and per category (bodies, colours, accessories in string slots 0-2) the equipped ids
// joined with "_", empty text for an empty category or without a customisation manager. Main
// thread only.
class LevelStartAnalytics : public Platform::Component
{
public:
    static constexpr const char* EVENT_NAME = "level_start";

    void OnCreated() override;
    void OnDestroyed() override;

private:
    Platform::EventConnection m_restartedGame;
};
