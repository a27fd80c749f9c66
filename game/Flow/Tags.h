#pragma once

// The tag names that the game's scenes give their objects (`Platform::SceneObject::SetTag`) and
// that its components test.
class Tags
{
public:
    Tags() = delete;

    static constexpr const char* UNTAGGED = "Untagged";
    static constexpr const char* RESPAWN = "Respawn";
    static constexpr const char* FINISH = "Finish";
    static constexpr const char* EDITOR_ONLY = "EditorOnly";
    static constexpr const char* MAIN_CAMERA = "MainCamera";
    static constexpr const char* PLAYER = "Player";
    static constexpr const char* GAME_CONTROLLER = "GameController";
    // Tested by the finish line and the fence.
    static constexpr const char* VEHICLE = "Vehicle";
    static constexpr const char* WHEEL = "Wheel";
    static constexpr const char* ENTER_EXIT_POINT = "EnterExitPoint";
    static constexpr const char* ROCK = "Rock";
    // Surfaces the surface streamer treats as grippy.
    static constexpr const char* GRIPPY = "Grippy";
};
