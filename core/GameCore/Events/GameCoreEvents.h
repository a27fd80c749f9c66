#pragma once

#include "platform/engine/Event.h"

namespace QVGameCore::Events
{

// Raised on the main thread by the framework progress manager when a stage completion finishes a level.
class GameCoreEvents
{
public:
    GameCoreEvents() = delete;

    static constinit inline Platform::Event<> LevelCompleted;

    static void SendLevelCompletedEvent() { LevelCompleted.Send(); }
};

}
