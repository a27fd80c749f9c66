/*
 * Shows the result of a stage that is not its level's last, on top of the shared result flow of
 * CompleteScreenBase. The template builder adds two icon images to the common panel and hands them
 * to the screen; the base's Config later calls back to fill them on a win, and its reward flow
 * ends in the reset here.
 */
#include "game/Screens/CheckPointReachedScreen.h"

#include <memory>

#include "core/UI/UITemplateKit.h"
#include "game/Flow/GameManager.h"
#include "game/Levels/LevelManager.h"
#include "game/Levels/LevelThemeSO.h"
#include "platform/ui/Sprite.h"

namespace
{

constexpr glm::vec2 ICON_SIZE{260.0f, 260.0f};

// The theme is looked up before the image is checked, so a level without a theme is reported even
// when there is no image to fill. Without a theme the image keeps the sprite it had.
void ShowThemeIcon(const std::shared_ptr<ProjectLevel>& level, Platform::Image* image)
{
    const std::shared_ptr<LevelThemeSO> theme = CompleteScreenBase::ThemeOfLevel(level);
    if (theme && image != nullptr)
    {
        image->SetSprite(std::make_shared<Platform::Sprite>(Platform::Sprite{.name = theme->displayIcon}));
    }
}

}

void CheckPointReachedScreen::SetWorldIcons(Platform::Image* current, Platform::Image* next)
{
    m_currentWorldIcon = current;
    m_nextWorldIcon = next;
}

void CheckPointReachedScreen::BuildTemplate(Platform::SceneObject& root)
{
    auto* screen = root.AddComponent<CheckPointReachedScreen>();
    Platform::SceneObject& panel = BuildCommon(root, *screen, "Results.CheckpointReached");
    using Kit = QVCore::UI::UITemplateKit;
    Platform::Image* current = Kit::MakeImage(panel, CURRENT_WORLD_ICON, {-220.0f, 100.0f}, ICON_SIZE);
    Platform::Image* next = Kit::MakeImage(panel, NEXT_WORLD_ICON, {220.0f, 100.0f}, ICON_SIZE);
    screen->SetWorldIcons(current, next);
}

void CheckPointReachedScreen::FirstRun()
{
    CompleteScreenBase::FirstRun();
    m_winMoneyContext = ADD_WIN_MONEY_CONTEXT;
    m_failedMoneyContext = ADD_FAIL_MONEY_CONTEXT;
}

void CheckPointReachedScreen::SetupThemeIcon()
{
    const LevelManager* levels = LevelManager::Exist() ? LevelManager::Instance() : nullptr;
    if (levels == nullptr)
    {
        return;
    }
    ShowThemeIcon(levels->CurrentLevel(), m_currentWorldIcon.Get());
    ShowThemeIcon(levels->NextLevel(), m_nextWorldIcon.Get());
}

// Reached after a win, once the progress-reward flow has closed or when there is no reward
// manager. Without a run loop it does nothing and the screen stays.
void CheckPointReachedScreen::ResetGame()
{
    if (GameManager* run = GameManager::Exist() ? GameManager::Instance() : nullptr)
    {
        run->Reset();
    }
}
