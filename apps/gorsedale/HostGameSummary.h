#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "apps/gorsedale/HostOptions.h"

// What runs before the game wakes: saving the pair to start at; empty without one.
std::function<void()> SaveStartAt(const std::optional<HostStartAt>& startAt);

// The game's lines of the host summary: where the run loop stands and how often each game event
// was raised, as the host's game watch counted them since it was attached (before the first scene
// loads, so that the first reset counts). Main thread only.
class HostGameSummary
{
public:
    // One `name: value` line per figure, read now (before the app quits, while the scenes exist).
    std::vector<std::string> Lines() const;
};
