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
// Screens are made from templates named by resource path, whose root carries a `Screen`.
//
// Every operation checks the root canvas, the template (registered, with a `Screen` on its root)
// and, for replace and pop, a non-empty stack before the stack or any screen changes; a failed
// check returns null and leaves everything as it was. A template is built inactive and checked
// before its copy joins the canvas, so a copy without a `Screen` never comes alive.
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

    // Pushes a new screen; with `pushBehind` it is drawn behind the previous top screen's place.
    Screen* PushScreen(const std::string& templatePath, bool pushBehind = false);
    // Replaces the top screen with a new one.
    Screen* ReplaceScreen(const std::string& templatePath, bool pushBehind = false);
    // Pops screens until at most `stackLevel` remain (a level below 0 counts as 0), then pushes
    // the new one; at or above the stack's size it acts as a push.
    Screen* ReplaceScreenAtStackLevel(const std::string& templatePath, std::int32_t stackLevel);
    Screen* ReplaceAllScreens(const std::string& templatePath) { return ReplaceScreenAtStackLevel(templatePath, 0); }
    // Pops the top screen; the screen now on top, or null when the stack is now (or was) empty.
    Screen* PopScreen();

    // Deactivates the previous screen, activates the new one, then destroys the screens queued
    // for destruction in queue order.
    void DoScreenSwap(Screen* previous, Screen* next);

protected:
    void Init() override {}

private:
    Screen* InstantiateScreen(const std::string& templatePath);
    void PruneStack();

    Platform::Ref<Platform::Canvas> m_canvas;
    Platform::Ref<Platform::CanvasScaler> m_canvasScaler;
    std::vector<Platform::Ref<Screen>> m_screenStack;
    std::vector<Platform::Ref<Screen>> m_screensToDestory;
};

}
