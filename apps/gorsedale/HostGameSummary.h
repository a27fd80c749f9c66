#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "apps/gorsedale/HostOptions.h"
#include "platform/engine/Event.h"

// What runs before the game wakes: saving the pair to start at; empty without one.
std::function<void()> SaveStartAt(const std::optional<HostStartAt>& startAt);

// The game's lines of the host summary: where the run loop stands and how often each game event
// was raised. Counting starts when the object is made (before the first scene loads, so that the
// first reset counts). Main thread only.
class HostGameSummary
{
public:
    HostGameSummary();

    // One `name: value` line per figure, read now (before the app quits, while the scenes exist).
    std::vector<std::string> Lines() const;

private:
    std::int32_t m_restartedGame = 0;
    std::int32_t m_gameStarted = 0;
    std::int32_t m_countdownStarted = 0;
    std::int32_t m_countdownFinished = 0;
    std::int32_t m_stageComplete = 0;
    std::int32_t m_levelComplete = 0;
    std::int32_t m_gameOver = 0;
    std::int32_t m_levelGenerated = 0;
    std::vector<Platform::EventConnection> m_connections;
};
