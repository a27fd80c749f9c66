#pragma once

#include <functional>

// The first scene of the app. Its start-up object carries the scene interface components and the
// start-up component, which builds the services when the scene comes alive; the framework canvas
// is a root object of its own, made before it. The execution-order list holds the game's managers
// that wait inactive until every service is registered.
class BootScene
{
public:
    static constexpr const char* SCENE_NAME = "Boot";
    static constexpr const char* BOOTSTRAP_OBJECT_NAME = "Bootstrap";
    static constexpr const char* CANVAS_OBJECT_NAME = "Canvas";
    static constexpr const char* LOADING_SCREEN_TEMPLATE_PATH = "Prefabs/LoadingScreen";

    BootScene() = delete;

    // Registers the scene, the loading-screen template and the game's data, scenes and templates
    // with the current application, which must exist. `beforeGameWakes` (may be empty) runs at the
    // end of start-up, once the framework services exist and before the game's managers wake (a
    // host sets the saved progress there). Registering again replaces every builder. Main thread
    // only.
    static void Register(std::function<void()> beforeGameWakes = {});
};
