#include "core/UI/ScreenManager.h"

#include <algorithm>

#include "core/Debugging/Debugger.h"
#include "core/Debugging/SharedSystems.h"
#include "platform/engine/Resources.h"
#include "platform/ui/RectangleTransform.h"

namespace QVUserInterface
{

namespace
{

void Warn(const std::string& text)
{
    QVCore::Debugging::Debugger::Warning(text, QVCore::Debugging::SharedSystems::SCREEN_MANAGER);
}

}

void ScreenManager::SetRootCanvas(Platform::Canvas* canvas)
{
    m_canvas = canvas;
    m_canvasScaler = canvas != nullptr ? canvas->GetComponent<Platform::CanvasScaler>() : nullptr;
}

glm::vec2 ScreenManager::GetCanvasRefResolution() const
{
    const Platform::CanvasScaler* scaler = m_canvasScaler.Get();
    return scaler != nullptr ? scaler->ReferenceResolution() : glm::vec2(0.0f);
}

glm::vec2 ScreenManager::GetCanvasResolution() const
{
    const Platform::Canvas* canvas = m_canvas.Get();
    return canvas != nullptr ? canvas->GetRectangleTransform().GetRect().Size() : glm::vec2(0.0f);
}

std::vector<Screen*> ScreenManager::GetScreenStack() const
{
    std::vector<Screen*> screens;
    screens.reserve(m_screenStack.size());
    for (const Platform::Ref<Screen>& screen : m_screenStack)
    {
        if (Screen* live = screen.Get())
        {
            screens.push_back(live);
        }
    }
    return screens;
}

Screen* ScreenManager::GetCurrentScreen() const
{
    for (auto it = m_screenStack.rbegin(); it != m_screenStack.rend(); ++it)
    {
        if (Screen* live = it->Get())
        {
            return live;
        }
    }
    return nullptr;
}

void ScreenManager::PruneStack()
{
    std::erase_if(m_screenStack, [](const Platform::Ref<Screen>& screen) { return !screen; });
}

Screen* ScreenManager::InstantiateScreen(const std::string& templatePath)
{
    Platform::Canvas* canvas = m_canvas.Get();
    if (canvas == nullptr)
    {
        Warn("No root canvas for the screen \"" + templatePath + "\"");
        return nullptr;
    }
    if (!Platform::Resources::HasTemplate(templatePath))
    {
        Warn("No screen template at \"" + templatePath + "\"");
        return nullptr;
    }
    // Built under an inactive holder, so that a copy without a screen never comes alive.
    Platform::SceneObject* staging = Platform::SceneObject::Create("ScreenStaging", &Owner());
    staging->SetActive(false);
    Platform::SceneObject* copy = Platform::Resources::Instantiate(templatePath, staging);
    const Platform::Ref<Screen> screen(copy != nullptr ? copy->GetComponent<Screen>() : nullptr);
    if (screen)
    {
        copy->SetParent(&canvas->Owner(), false);
    }
    else
    {
        Warn("The template \"" + templatePath + "\" has no screen");
    }
    Platform::DestroyNow(staging);
    return screen.Get();
}

Screen* ScreenManager::PushScreen(const std::string& templatePath, bool pushBehind)
{
    PruneStack();
    Screen* next = InstantiateScreen(templatePath);
    if (next == nullptr)
    {
        return nullptr;
    }
    Screen* previous = GetCurrentScreen();
    m_screenStack.emplace_back(next);
    if (pushBehind && previous != nullptr)
    {
        next->Owner().SetSiblingIndex(previous->Owner().SiblingIndex());
    }
    DoScreenSwap(previous, next);
    return next;
}

Screen* ScreenManager::ReplaceScreen(const std::string& templatePath, bool pushBehind)
{
    PruneStack();
    if (m_screenStack.empty())
    {
        Warn("Replacing a screen on an empty stack");
        return nullptr;
    }
    Screen* next = InstantiateScreen(templatePath);
    if (next == nullptr)
    {
        return nullptr;
    }
    Screen* previous = m_screenStack.back().Get();
    m_screenStack.pop_back();
    if (pushBehind)
    {
        next->Owner().SetSiblingIndex(previous->Owner().SiblingIndex());
    }
    m_screensToDestory.emplace_back(previous);
    m_screenStack.emplace_back(next);
    DoScreenSwap(previous, next);
    return next;
}

Screen* ScreenManager::ReplaceScreenAtStackLevel(const std::string& templatePath, std::int32_t stackLevel)
{
    PruneStack();
    if (m_screenStack.empty())
    {
        Warn("Replacing screens on an empty stack");
        return nullptr;
    }
    Screen* next = InstantiateScreen(templatePath);
    if (next == nullptr)
    {
        return nullptr;
    }
    Screen* previous = m_screenStack.back().Get();
    const auto keep = static_cast<std::size_t>(std::max<std::int32_t>(stackLevel, 0));
    while (m_screenStack.size() > keep)
    {
        m_screensToDestory.push_back(m_screenStack.back());
        m_screenStack.pop_back();
    }
    m_screenStack.emplace_back(next);
    DoScreenSwap(previous, next);
    return next;
}

Screen* ScreenManager::PopScreen()
{
    PruneStack();
    if (m_screenStack.empty())
    {
        Warn("Popping a screen off an empty stack");
        return nullptr;
    }
    Screen* previous = m_screenStack.back().Get();
    m_screenStack.pop_back();
    Screen* next = GetCurrentScreen();
    m_screensToDestory.emplace_back(previous);
    DoScreenSwap(previous, next);
    return next;
}

void ScreenManager::DoScreenSwap(Screen* previous, Screen* next)
{
    if (previous != nullptr)
    {
        previous->Owner().SetActive(false);
    }
    if (next != nullptr)
    {
        next->Owner().SetActive(true);
    }
    std::vector<Platform::Ref<Screen>> doomed = std::move(m_screensToDestory);
    m_screensToDestory.clear();
    for (const Platform::Ref<Screen>& screen : doomed)
    {
        if (Screen* live = screen.Get())
        {
            Platform::Destroy(&live->Owner());
        }
    }
}

}
