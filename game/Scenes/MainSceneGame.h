#pragma once

#include <functional>
#include <vector>

#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"

// The game's part of the main scene: a game canvas below the framework's, the level-controllers
// object, the mud-lump parent and the game's managers, all built inactive so that they wake only
// after every framework service is registered. Main thread only.
namespace MainSceneGame
{

constexpr const char* GAME_CANVAS_OBJECT_NAME = "GameCanvas";
constexpr const char* LEVEL_CONTROLLERS_OBJECT_NAME = "LevelControllers";
constexpr const char* MUD_LUMP_PARENT_OBJECT_NAME = "MudLumpParent";
constexpr const char* GAME_MANAGER_OBJECT_NAME = "GameManager";
constexpr const char* LEVEL_MANAGER_OBJECT_NAME = "LevelManager";
constexpr const char* LEVEL_DATA_MANAGER_OBJECT_NAME = "LevelDataManager";
constexpr const char* FAKE_LOADING_SCREEN_OBJECT_NAME = "FakeLoadingScreen";
constexpr const char* TRUCK_SPAWNER_OBJECT_NAME = "TruckSpawner";

// Registers the game's data and builders with the current application: the level and theme data,
// the stage and lighting scenes, the screen templates, the level-load fade and the failure offers.
void Register();

// Builds the game's objects in the scene being built and returns them in activation order: the
// canvas, the level controllers, the mud-lump parent, the level data, the level manager, the
// loading cover, then the run loop. `beforeGameWakes` (may be empty) runs when the list starts to
// wake, after the framework services exist and before any game manager reads the saved progress.
// Without any level data (an app without the game's assets) nothing is built and the list is
// empty: the main scene then boots the framework alone.
std::vector<Platform::Ref<Platform::SceneObject>> Build(std::function<void()> beforeGameWakes);

}
