/*
 * Builds the level-complete screen and supplies the steps that `CompleteScreenBase` leaves to it.
 * `SetupThemeIcon` announces a locked theme, and `TryUnlockNewTheme` later unlocks it through the
 * money-given callback. Both look the theme up afresh from the level manager's current level, so
 * nothing is cached between them and the result depends on which level is current at the time of
 * the call.
 */
#include "game/Screens/LevelCompleteScreen.h"

#include <memory>
#include <string>

#include "core/Quorvin.h"
#include "core/UI/UITemplateKit.h"
#include "game/Flow/GameManager.h"
#include "game/Levels/LevelManager.h"
#include "game/Levels/LevelThemeSO.h"
#include "game/SaveData/BucketGameplay.h"
#include "platform/ui/Sprite.h"

namespace
{

constexpr glm::vec2 ICON_SIZE{260.0f, 260.0f};
constexpr glm::vec2 THEME_TEXT_SIZE{860.0f, 120.0f};

constexpr const char* THEME_UNLOCKED_KEY = "Theme.Unlocked";
constexpr std::string_view PLACEHOLDER = "{0}";

std::shared_ptr<LevelThemeSO> CurrentTheme()
{
    // Null without a level manager; both callers then do nothing.
    const LevelManager* levels = LevelManager::Exist() ? LevelManager::Instance() : nullptr;
    return levels != nullptr ? CompleteScreenBase::ThemeOfLevel(levels->CurrentLevel()) : nullptr;
}

// The theme's name goes in where "{0}" stands; the text itself is never read as a format.
std::string Announcement(const LevelThemeSO& theme)
{
    std::string text = Quorvin::GetLocalisedText(THEME_UNLOCKED_KEY);
    const std::string name = Quorvin::GetLocalisedText(theme.localisedKey);
    // The search resumes behind the inserted name, so a name that itself contains "{0}" is not
    // expanded again and the loop ends. With "{0} is open" and "Desert", the match is at 0 and the
    // next search starts at 6.
    for (std::size_t at = text.find(PLACEHOLDER); at != std::string::npos;
         at = text.find(PLACEHOLDER, at + name.size()))
    {
        text.replace(at, PLACEHOLDER.size(), name);
    }
    return text;
}

}

void LevelCompleteScreen::SetThemeFields(Platform::Image* worldIcon, Platform::TextLabel* themeText)
{
    m_worldIcon = worldIcon;
    m_themeText = themeText;
}

void LevelCompleteScreen::BuildTemplate(Platform::SceneObject& root)
{
    auto* screen = root.AddComponent<LevelCompleteScreen>();
    Platform::SceneObject& panel = BuildCommon(root, *screen, "Results.LevelComplete");
    using Kit = QVCore::UI::UITemplateKit;
    Platform::Image* icon = Kit::MakeImage(panel, WORLD_ICON, {0.0f, 120.0f}, ICON_SIZE);
    // The label starts empty; its text is written only when a locked theme is announced.
    Platform::TextLabel* text = Kit::MakeLabel(panel, THEME_TEXT, {0.0f, -20.0f}, THEME_TEXT_SIZE, "", Kit::Role::Body);
    screen->SetThemeFields(icon, text);
}

void LevelCompleteScreen::FirstRun()
{
    // The base runs first, so the values set below have the last word.
    CompleteScreenBase::FirstRun();
    m_winMoneyContext = ADD_WIN_MONEY_CONTEXT;
    m_failedMoneyContext = ADD_FAIL_MONEY_CONTEXT;
    // Captures the bare `this`, so the callback must not be called after the screen is gone.
    m_moneyGivenCallback = [this] { TryUnlockNewTheme(); };
}

void LevelCompleteScreen::SetupThemeIcon()
{
    const std::shared_ptr<LevelThemeSO> theme = CurrentTheme();
    // An unlocked theme leaves icon and label as built and plays no animation.
    if (!theme || theme->IsUnlocked())
    {
        return;
    }
    if (Platform::TextLabel* text = m_themeText.Get())
    {
        text->SetText(Announcement(*theme));
    }
    if (Platform::Image* icon = m_worldIcon.Get())
    {
        icon->SetSprite(std::make_shared<Platform::Sprite>(Platform::Sprite{.name = theme->displayIcon}));
    }
    PlayAnimation(ANIM_WORLD_UNLOCKED);
}

void LevelCompleteScreen::TryUnlockNewTheme()
{
    const std::shared_ptr<LevelThemeSO> theme = CurrentTheme();
    if (theme && !theme->IsUnlocked())
    {
        // The theme's name is the sub-key, giving each theme its own saved flag.
        Quorvin::SetBool(BucketGameplay::WORLD_THEMES, true, theme->name);
    }
}

void LevelCompleteScreen::StartProgressRewardFlow()
{
    if (LevelManager* levels = LevelManager::Exist() ? LevelManager::Instance() : nullptr)
    {
        levels->LoadLevel();
    }
    // Runs even when there is no level manager to load with.
    CompleteScreenBase::StartProgressRewardFlow();
}

void LevelCompleteScreen::ResetGame()
{
    if (GameManager* run = GameManager::Exist() ? GameManager::Instance() : nullptr)
    {
        run->StartLevel();
    }
}
