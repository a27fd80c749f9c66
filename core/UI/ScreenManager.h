#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "core/UI/Screen.h"
#include "core/Utils/MonoSingleton.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"

namespace QVUserInterface
{

// The stack of full screens, under one root canvas that the game hands over before its first
// push. Only the top screen is active; screens below stay alive and inactive, so that popping
// returns to them as they were left; replaced and popped screens are destroyed (end of frame).
// Screens are made from templates named by resource path, whose root carries a `Screen`. A
// template is reached as its model (`GetScreenModel`); the path operations take the model of the
// path and hand it to the model operations.
//
// Every operation checks the root canvas, the template (registered, with a `Screen` on its root)
// and, for replace and pop, a non-empty stack before the stack or any screen changes; a failed
// check returns null and leaves everything as it was. A copy is built inactive and checked before
// it joins the canvas, so a copy without a `Screen` never comes alive.
//
// Screens' activation hooks run inside these operations and may push, pop or destroy screens at
// once; the operations hold checked handles across them, and a screen destroyed that way is
// simply skipped (and a returned screen may then be null).
//
// A scene singleton, reached through `Instance()`. Main thread only.
class ScreenManager : public QVCore::Utils::MonoSingleton<ScreenManager>
{
public:
    void SetRootCanvas(Platform::Canvas* canvas);
    Platform::Canvas* GetCanvas() const { return m_canvas.Get(); }
    // The root canvas's scaler's reference resolution; zero without one.
    glm::vec2 GetCanvasRefResolution() const;
    // The size of the root canvas's rectangle, canvas units; zero without a canvas.
    glm::vec2 GetCanvasResolution() const;

    // Bottom first; destroyed screens are dropped.
    std::vector<Screen*> GetScreenStack() const;
    std::int32_t GetScreenStackCount() const { return static_cast<std::int32_t>(GetScreenStack().size()); }
    // The top screen, or null.
    Screen* GetCurrentScreen() const;

    // The template at `templatePath` itself, not a copy: its root's `Screen`, built from the
    // template on the first call for the path and then the same one on every call. It is kept
    // inactive under this manager (its hooks never run) and lives as long as the manager; never
    // activate or change it, only hand it to the operations below. Null, with a warning, when no
    // template is registered under the path or its root has no `Screen`.
    Screen* GetScreenModel(const std::string& templatePath);

    // Pushes a new screen; with `pushBehind` it is drawn behind the previous top screen's place.
    Screen* PushScreen(const std::string& templatePath, bool pushBehind = false);
    Screen* PushScreen(Screen* screenModel, bool pushBehind = false);
    // Replaces the top screen with a new one.
    Screen* ReplaceScreen(const std::string& templatePath, bool pushBehind = false);
    Screen* ReplaceScreen(Screen* screenModel, bool pushBehind = false);
    // Pops screens until at most `stackLevel` remain (a level below 0 counts as 0), then pushes
    // the new one; at or above the stack's size it acts as a push.
    Screen* ReplaceScreenAtStackLevel(const std::string& templatePath, std::int32_t stackLevel);
    Screen* ReplaceScreenAtStackLevel(Screen* screenModel, std::int32_t stackLevel);
    Screen* ReplaceAllScreens(const std::string& templatePath) { return ReplaceScreenAtStackLevel(templatePath, 0); }
    Screen* ReplaceAllScreens(Screen* screenModel) { return ReplaceScreenAtStackLevel(screenModel, 0); }
    // Pops the top screen; the screen now on top, or null when the stack is now (or was) empty.
    Screen* PopScreen();

    // Deactivates the previous screen, activates the new one, then destroys the screens queued
    // for destruction in queue order. Either screen may be null.
    void DoScreenSwap(Screen* previous, Screen* next);

protected:
    void Init() override {}

private:
    struct ScreenModel
    {
        std::string templatePath;
        Platform::Ref<Screen> model;
    };

    // A new copy of the model's template under the root canvas; empty when the model is not one
    // of this manager's or the copy has no screen.
    Platform::Ref<Screen> InstantiateScreen(const Screen* screenModel);
    Platform::Ref<Screen> InstantiateScreen(const std::string& templatePath);
    Platform::SceneObject& ModelHolder();
    void PruneStack();

    Platform::Ref<Platform::Canvas> m_canvas;
    Platform::Ref<Platform::CanvasScaler> m_canvasScaler;
    std::vector<Platform::Ref<Screen>> m_screenStack;
    std::vector<Platform::Ref<Screen>> m_screensToDestory;
    std::vector<ScreenModel> m_screenModels;
    Platform::Ref<Platform::SceneObject> m_modelHolder;
};

}
