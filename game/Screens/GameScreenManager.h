#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace QVUserInterface
{
class Screen;
}

// The game's full screens by id, forwarded to the framework's screen stack
// (`QVUserInterface::ScreenManager`) by template path. Main thread only.
class GameScreenManager
{
public:
    enum class ScreenID : std::int32_t
    {
        NONE = 0,
        START_SCREEN = 1,
        GAME_SCREEN = 2,
        LEVEL_COMPLETE = 3,
        GAME_OVER = 4,
        CUSTOMISE_SCREEN = 5,
        CHECKPOINT_REACHED_SCREEN = 6,
    };

    // Template paths indexed by id. "NONE" names no template.
    static const std::array<std::string, 7> ScreenDir;

    GameScreenManager() = delete;

    // The id's template path; "NONE" for an id outside the table.
    static const std::string& GetScreenDir(ScreenID screen);

    // The stack's push and replace of the id's template; the new screen, or null when the stack
    // refused (no root canvas, no such template, and for replace an empty stack).
    static QVUserInterface::Screen* PushScreen(ScreenID screen, bool pushBehind = false);
    static QVUserInterface::Screen* ReplaceScreen(ScreenID screen, bool pushBehind = false);
    static void PopScreen();
};
