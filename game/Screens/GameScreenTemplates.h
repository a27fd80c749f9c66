#pragma once

// The templates of the game's own screens ("Prefabs/Screens/StartScreen", ".../GameScreen",
// ".../GameOverScreen") and of the level-load fade, as builders registered by resource path.
// Buttons and labels have stable object names, so that scripts and tests can press and read them.
class GameScreenTemplates
{
public:
    // Object names of the screens' parts.
    static constexpr const char* TITLE_LABEL = "Title";
    static constexpr const char* CURRENT_LEVEL_LABEL = "CurrentLevel";
    static constexpr const char* NEXT_LEVEL_LABEL = "NextLevel";
    static constexpr const char* SPEED_PANEL = "SpeedPanel";
    static constexpr const char* SPEED_LABEL = "Speed";
    static constexpr const char* RESPAWN_TEXT = "RespawnText";
    static constexpr const char* COUNTDOWN_OBJECT = "Countdown";
    static constexpr const char* GAME_OVER_LABEL = "GameOverText";
    static constexpr const char* PROGRESS_BAR = "LevelProgressBar";
    static constexpr const char* PROGRESS_FILL = "LevelProgressFill";
    static constexpr const char* STAGE_MARKERS = "StageMarkers";
    static constexpr const char* DISTANCE_PANEL = "DistanceRemaining";
    static constexpr const char* FTUE_PROMPT = "FTUEPrompt";
    static constexpr const char* FTUE_MESSAGE = "FTUEMessage";
    static constexpr const char* PROGRESS_PIPS = "ProgressPips";
    static constexpr const char* PIPS_LEVEL_LABEL = "LevelText";
    static constexpr const char* PIPS_NEXT_ICON = "NextLevelIcon";
    // One stage boundary marker of the progress bar, made per boundary at run time.
    static constexpr const char* STAGE_MARKER_TEMPLATE = "Prefabs/UI/StageMarker";
    // The start screen's pips: one per stage of a level.
    static constexpr int PIP_COUNT = 5;

    // Seconds of the countdown's states, in game time: three beats, then the "go" flash.
    static constexpr float COUNTDOWN_SECONDS = 3.0f;
    static constexpr float COUNTDOWN_GO_SECONDS = 0.6f;
    // Seconds of the respawn text's flash.
    static constexpr float FLASHING_SECONDS = 1.5f;
    // Seconds of the shop button's pulse while something is affordable (looping).
    static constexpr float SHOP_PULSE_SECONDS = 1.0f;

    GameScreenTemplates() = delete;

    // Registers every template with the current application, which must exist; registering again
    // replaces them. Main thread only.
    static void Register();
};
