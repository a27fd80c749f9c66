/*
 * Fills in the start screen once from the saved progress and the level manager, and switches a
 * light in the first scene for another component. The toggles are collected before `UpdatePipes`
 * runs, as it works on that list alone. The icon and the label are each optional and skipped when
 * missing.
 */
#include "game/HUD/UIProgressPips.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "core/Localisation/LocalisationKeys.h"
#include "core/Quorvin.h"
#include "game/Levels/LevelManager.h"
#include "game/Levels/LevelThemeSO.h"
#include "gameplay/Progress/GameProgressManager.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/render/Light.h"
#include "platform/ui/Sprite.h"

void UIProgressPips::SetParts(Platform::Image* nextLevelIcon, Platform::TextLabel* levelText)
{
    m_nextLevelIcon = nextLevelIcon;
    m_levelText = levelText;
}

void UIProgressPips::OnStart()
{
    // Pip numbers follow the order in which the child toggles are returned, so their order in the
    // scene decides which ones light first.
    m_toggles.clear();
    for (Platform::Toggle* toggle : Owner().GetComponentsInChildren<Platform::Toggle>(false))
    {
        m_toggles.emplace_back(toggle);
    }
    const LevelManager* levels = LevelManager::Exist() ? LevelManager::Instance() : nullptr;
    const std::shared_ptr<LevelThemeSO> theme = levels != nullptr ? levels->NextUnlockedTheme() : nullptr;
    // Without a level manager, a next theme or a loadable sprite, the icon keeps the picture it
    // already has.
    if (Platform::Image* icon = m_nextLevelIcon.Get(); icon != nullptr && theme)
    {
        if (auto sprite = Platform::Resources::LoadAsset<Platform::Sprite>(theme->displayIcon))
        {
            icon->SetSprite(std::move(sprite));
        }
    }
    if (Platform::TextLabel* label = m_levelText.Get())
    {
        // The stored level counts from 0, so level 4 is shown as 5.
        const std::string level = std::to_string(QVGameplay::GameProgressManager::CurrentLevel() + 1);
        std::string format =
            Quorvin::GetLocalisedText(std::string(QVLocalisation::Localisation::LocalisationKeys::UI_Level));
        // Done before the number is inserted, so only the localised text is changed. The lambda
        // takes `unsigned char` because `std::toupper` is undefined for negative values.
        std::transform(format.begin(), format.end(), format.begin(),
                       [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
        // If formatting yields nothing, the upper-cased text is shown as it is, without the number
        // filled in.
        label->SetText(Quorvin::FormatComposite(format, {level}).value_or(format));
    }
    UpdatePipes();
}

void UIProgressPips::UpdatePipes()
{
    const std::int32_t stage = QVGameplay::GameProgressManager::CurrentStage();
    for (std::size_t i = 0; i < m_toggles.size(); ++i)
    {
        if (Platform::Toggle* toggle = m_toggles[i].Get())
        {
            // At stage 2 pips 0 and 1 are on and the rest are off.
            toggle->SetIsOn(static_cast<std::int32_t>(i) < stage);
        }
    }
}

void DisableMainMenuLightOnThisScene::SetMainMenuLightEnable(bool enable)
{
    const Platform::Scene first = Platform::SceneManager::GetSceneByBuildIndex(0);
    for (Platform::SceneObject* root : first.RootObjects())
    {
        if (root->GetComponent<Platform::Light>() != nullptr)
        {
            root->SetActive(enable);
            // Stops at the first match, so further root lights keep their state.
            return;
        }
    }
}
