#pragma once

#include "game/Screens/CompleteScreenBase.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"

// The result of a level's last stage: after a win it announces the theme of the level that now
// starts when that theme was still locked, unlocks it at the claim, and starts loading the next
// level under the screen before the progress-reward flow; the way on is the run loop's
// `StartLevel`, which waits for that load behind the fade.
class LevelCompleteScreen : public CompleteScreenBase
{
public:
    static constexpr const char* ADD_WIN_MONEY_CONTEXT = "level_complete";
    static constexpr const char* ADD_FAIL_MONEY_CONTEXT = "level_failed";
    static constexpr const char* WORLD_ICON = "WorldIcon";
    static constexpr const char* THEME_TEXT = "ThemeText";

    void SetThemeFields(Platform::Image* worldIcon, Platform::TextLabel* themeText);

    static void BuildTemplate(Platform::SceneObject& root);

protected:
    void SetupThemeIcon() override;
    void ResetGame() override;
    void FirstRun() override;
    void StartProgressRewardFlow() override;

private:
    void TryUnlockNewTheme();

    Platform::Ref<Platform::Image> m_worldIcon;
    Platform::Ref<Platform::TextLabel> m_themeText;
};
