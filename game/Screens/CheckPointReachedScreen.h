#pragma once

#include "game/Screens/CompleteScreenBase.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Image.h"

// The result of a stage that is not its level's last: after a win it shows the current and the
// next level's theme icons; the way on is the run loop's reset to the next stage's start screen.
class CheckPointReachedScreen : public CompleteScreenBase
{
public:
    static constexpr const char* ADD_WIN_MONEY_CONTEXT = "stage_complete";
    static constexpr const char* ADD_FAIL_MONEY_CONTEXT = "stage_failed";
    static constexpr const char* CURRENT_WORLD_ICON = "CurrentWorldIcon";
    static constexpr const char* NEXT_WORLD_ICON = "NextWorldIcon";

    void SetWorldIcons(Platform::Image* current, Platform::Image* next);

    static void BuildTemplate(Platform::SceneObject& root);

protected:
    void SetupThemeIcon() override;
    void ResetGame() override;
    void FirstRun() override;

private:
    Platform::Ref<Platform::Image> m_currentWorldIcon;
    Platform::Ref<Platform::Image> m_nextWorldIcon;
};
