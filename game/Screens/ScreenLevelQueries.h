#pragma once

// What the screens ask of the level loader (`LevelManager`), in one place.
class ScreenLevelQueries
{
public:
    ScreenLevelQueries() = delete;

    // Level 0, stage 0 of the saved pair: the run starts by itself, without countdown.
    static bool IsFTUEStage();
    // Whether a stage of the current level has been loaded. The start screen that the run loop
    // pushes before its first load must not start the first-time run: the run would begin behind
    // the fade, on no stage.
    static bool IsCurrentStageLoaded();
};
