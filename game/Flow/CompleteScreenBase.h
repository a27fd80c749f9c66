#pragma once

#include <cstdint>

#include "core/UI/Screen.h"

// Base of the result screens (the checkpoint and level-complete screens): the run loop replaces
// the top screen with one and hands it the earnings of the finished attempt and how it ended.
// Collecting, multiplying and paying the earnings and the way on are the screen's own. Main
// thread only.
class CompleteScreenBase : public QVUserInterface::Screen
{
public:
    enum class ScreenState : std::int32_t
    {
        WIN = 0,
        LOSE = 1,
        WORLD_UNLOCKED = 2,
    };

    // Called once, right after the screen became the top screen. `earnings` is soft currency, >= 0.
    virtual void Config(std::int64_t earnings, ScreenState state) = 0;
};
