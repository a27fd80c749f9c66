#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/Toggle.h"

// The start screen's level label and stage pips: when first started, the label shows "UI.Level"
// upper-cased with the 1-based level, the icon the next unlocked theme's sprite, and pip i is on
// exactly while i is below the current stage. Not refreshed later. Main thread only.
class UIProgressPips : public Platform::Component
{
public:
    // Template data.
    void SetParts(Platform::Image* nextLevelIcon, Platform::TextLabel* levelText);

    void UpdatePipes();

    void OnStart() override;

private:
    Platform::Ref<Platform::Image> m_nextLevelIcon;
    Platform::Ref<Platform::TextLabel> m_levelText;
    std::vector<Platform::Ref<Platform::Toggle>> m_toggles;
};

// In a lighting scene: switches the main menu's light off while the scene is loaded. The light is
// the first root object carrying a light in the first scene (build index 0); other roots are left
// alone. Main thread only.
class DisableMainMenuLightOnThisScene : public Platform::Component
{
public:
    static void SetMainMenuLightEnable(bool enable);

    void OnStart() override { SetMainMenuLightEnable(false); }
    void OnDestroyed() override { SetMainMenuLightEnable(true); }
};
