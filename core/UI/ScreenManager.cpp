/*
 * Keeps the screen stack as checked handles and changes it in one pattern: prune dead handles,
 * build the new copy, update the stack, then let DoScreenSwap switch the screens and destroy the
 * queued ones. The path overloads resolve a path to its model; the model overloads look the path
 * up again and build a fresh copy from the template, so the model itself never joins the stack.
 * Building a copy can run screen hooks, so the manager and the stack are checked again afterwards.
 */
#include "core/UI/ScreenManager.h"

#include <algorithm>
#include <utility>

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
    // The scaler is looked up only here; one added to the canvas later is not seen until the
    // canvas is set again.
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
    // Dead handles are skipped rather than erased, which keeps this const; PruneStack does the
    // erasing.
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
    // Searched from the top down, since the top handles may belong to destroyed screens until the
    // next prune.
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

Platform::SceneObject& ScreenManager::ModelHolder()
{
    if (Platform::SceneObject* holder = m_modelHolder.Get())
    {
        return *holder;
    }
    // Made on first need, and again if the earlier holder was destroyed. It is switched off before
    // a model is placed under it.
    Platform::SceneObject* holder = Platform::SceneObject::Create("ScreenModels", &Owner());
    holder->SetActive(false);
    m_modelHolder = holder;
    return *holder;
}

Screen* ScreenManager::GetScreenModel(const std::string& templatePath)
{
    // Entries whose model was destroyed go first, so that their path is built anew instead of
    // being answered with null.
    std::erase_if(m_screenModels, [](const ScreenModel& entry) { return !entry.model; });
    for (const ScreenModel& entry : m_screenModels)
    {
        if (entry.templatePath == templatePath)
        {
            return entry.model.Get();
        }
    }
    if (!Platform::Resources::HasTemplate(templatePath))
    {
        Warn("No screen template at \"" + templatePath + "\"");
        return nullptr;
    }
    // Built under an inactive holder, so that the model, like a template, never comes alive.
    Platform::SceneObject* copy = Platform::Resources::Instantiate(templatePath, &ModelHolder());
    Screen* model = copy != nullptr ? copy->GetComponent<Screen>() : nullptr;
    if (model == nullptr)
    {
        Warn("The template \"" + templatePath + "\" has no screen");
        Platform::DestroyNow(copy);
        return nullptr;
    }
    m_screenModels.push_back(ScreenModel{templatePath, model});
    return model;
}

Platform::Ref<Screen> ScreenManager::InstantiateScreen(const Screen* screenModel)
{
    if (screenModel == nullptr)
    {
        Warn("No screen template given");
        return {};
    }
    // Models are matched by address, so a screen taken from the stack is refused even when it was
    // made from the same template.
    const auto found =
        std::find_if(m_screenModels.begin(), m_screenModels.end(),
                     [screenModel](const ScreenModel& entry) { return entry.model.Get() == screenModel; });
    if (found == m_screenModels.end())
    {
        Warn("The screen \"" + screenModel->Name() + "\" is not a screen template");
        return {};
    }
    // A copy, not a reference: hooks that run during the build may call GetScreenModel, which can
    // add or erase entries and would leave a reference into m_screenModels dangling.
    const std::string templatePath = found->templatePath;
    return InstantiateScreen(templatePath);
}

Platform::Ref<Screen> ScreenManager::InstantiateScreen(const std::string& templatePath)
{
    Platform::Canvas* canvas = m_canvas.Get();
    if (canvas == nullptr)
    {
        Warn("No root canvas for the screen \"" + templatePath + "\"");
        return {};
    }
    // Built under an inactive holder, so that a copy without a screen never comes alive.
    const Platform::Ref<Platform::SceneObject> staging(Platform::SceneObject::Create("ScreenStaging", &Owner()));
    staging->SetActive(false);
    Platform::SceneObject* copy = Platform::Resources::Instantiate(templatePath, staging.Get());
    // Held as a handle because joining the canvas may destroy the screen; the caller then receives
    // an empty handle instead of a stale pointer.
    const Platform::Ref<Screen> screen(copy != nullptr ? copy->GetComponent<Screen>() : nullptr);
    if (screen)
    {
        // The copy comes alive here; its hooks may destroy anything, the staging holder included.
        copy->SetParent(&canvas->Owner(), false);
    }
    else
    {
        Warn("The template \"" + templatePath + "\" has no screen");
    }
    Platform::DestroyNow(staging);
    return screen;
}

Screen* ScreenManager::PushScreen(const std::string& templatePath, bool pushBehind)
{
    Screen* model = GetScreenModel(templatePath);
    return model != nullptr ? PushScreen(model, pushBehind) : nullptr;
}

Screen* ScreenManager::PushScreen(Screen* screenModel, bool pushBehind)
{
    PruneStack();
    const Platform::Ref<ScreenManager> self(this);
    const Platform::Ref<Screen> next = InstantiateScreen(screenModel);
    // The new screen's hooks may have destroyed it or this manager. Without the manager no member
    // may be touched, but a screen that survived is still returned.
    if (!next || !self)
    {
        return next.Get();
    }
    // Read after the copy is built, so that a screen pushed by its hooks is the one switched off.
    // It stays on the stack beneath the new one.
    const Platform::Ref<Screen> previous(GetCurrentScreen());
    m_screenStack.push_back(next);
    if (pushBehind && previous)
    {
        next->Owner().SetSiblingIndex(previous->Owner().SiblingIndex());
    }
    DoScreenSwap(previous.Get(), next.Get());
    return next.Get();
}

Screen* ScreenManager::ReplaceScreen(const std::string& templatePath, bool pushBehind)
{
    PruneStack();
    // Checked before the model is looked up, so an empty stack does not build one. The model
    // overload repeats the check because it can be called directly and the lookup comes in
    // between.
    if (m_screenStack.empty())
    {
        Warn("Replacing a screen on an empty stack");
        return nullptr;
    }
    Screen* model = GetScreenModel(templatePath);
    return model != nullptr ? ReplaceScreen(model, pushBehind) : nullptr;
}

Screen* ScreenManager::ReplaceScreen(Screen* screenModel, bool pushBehind)
{
    PruneStack();
    if (m_screenStack.empty())
    {
        Warn("Replacing a screen on an empty stack");
        return nullptr;
    }
    const Platform::Ref<ScreenManager> self(this);
    const Platform::Ref<Screen> next = InstantiateScreen(screenModel);
    if (!next || !self)
    {
        return next.Get();
    }
    // Read after the copy came alive: its hooks may have changed the stack.
    PruneStack();
    Platform::Ref<Screen> previous;
    // The hooks may have emptied the stack since the first check; the replacement then acts as a
    // push with no previous screen.
    if (!m_screenStack.empty())
    {
        previous = m_screenStack.back();
        m_screenStack.pop_back();
    }
    if (pushBehind && previous)
    {
        next->Owner().SetSiblingIndex(previous->Owner().SiblingIndex());
    }
    if (previous)
    {
        // Only queued here: DoScreenSwap destroys it after it has been switched off and the new
        // screen switched on.
        m_screensToDestory.push_back(previous);
    }
    m_screenStack.push_back(next);
    DoScreenSwap(previous.Get(), next.Get());
    return next.Get();
}

Screen* ScreenManager::ReplaceScreenAtStackLevel(const std::string& templatePath, std::int32_t stackLevel)
{
    PruneStack();
    if (m_screenStack.empty())
    {
        Warn("Replacing screens on an empty stack");
        return nullptr;
    }
    Screen* model = GetScreenModel(templatePath);
    return model != nullptr ? ReplaceScreenAtStackLevel(model, stackLevel) : nullptr;
}

Screen* ScreenManager::ReplaceScreenAtStackLevel(Screen* screenModel, std::int32_t stackLevel)
{
    PruneStack();
    if (m_screenStack.empty())
    {
        Warn("Replacing screens on an empty stack");
        return nullptr;
    }
    const Platform::Ref<ScreenManager> self(this);
    const Platform::Ref<Screen> next = InstantiateScreen(screenModel);
    if (!next || !self)
    {
        return next.Get();
    }
    PruneStack();
    // Taken before the removal below, so it is the screen that was on top, whether it is about to
    // be queued or stays under the new one.
    const Platform::Ref<Screen> previous(GetCurrentScreen());
    // Without the clamp a negative level would turn into a huge unsigned number and no screen
    // would be removed.
    const auto keep = static_cast<std::size_t>(std::max<std::int32_t>(stackLevel, 0));
    // With four screens and a level of 1, the fourth, third and second are queued in that order
    // and the first stays under the new one.
    while (m_screenStack.size() > keep)
    {
        m_screensToDestory.push_back(m_screenStack.back());
        m_screenStack.pop_back();
    }
    m_screenStack.push_back(next);
    DoScreenSwap(previous.Get(), next.Get());
    return next.Get();
}

Screen* ScreenManager::PopScreen()
{
    PruneStack();
    if (m_screenStack.empty())
    {
        Warn("Popping a screen off an empty stack");
        return nullptr;
    }
    const Platform::Ref<Screen> previous = m_screenStack.back();
    m_screenStack.pop_back();
    // Read after the removal, so it finds the screen beneath. It is null when the last screen was
    // popped, and the swap then only closes the old one.
    const Platform::Ref<Screen> next(GetCurrentScreen());
    m_screensToDestory.push_back(previous);
    DoScreenSwap(previous.Get(), next.Get());
    return next.Get();
}

void ScreenManager::DoScreenSwap(Screen* previous, Screen* next)
{
    // The activation hooks run inside SetActive and may destroy either screen, or this manager, at
    // once; nothing here is touched through a raw pointer after the first of them.
    const Platform::Ref<Screen> previousScreen(previous);
    const Platform::Ref<Screen> nextScreen(next);
    // The queue is moved into a local before any hook runs. A push or pop made by a hook then
    // works with its own queue, and the loop below does not need this manager to be alive.
    const std::vector<Platform::Ref<Screen>> doomed = std::exchange(m_screensToDestory, {});
    if (Screen* live = previousScreen.Get())
    {
        live->Owner().SetActive(false);
    }
    if (Screen* live = nextScreen.Get())
    {
        // After a pop this wakes the screen that lay inactive below; a pushed copy normally came
        // alive already when it joined the canvas.
        live->Owner().SetActive(true);
    }
    for (const Platform::Ref<Screen>& screen : doomed)
    {
        if (Screen* live = screen.Get())
        {
            // Destroy rather than DestroyNow: the closing screen may be the one whose
            // OnBackPressed called PopScreen and is still running.
            Platform::Destroy(&live->Owner());
        }
    }
}

}
