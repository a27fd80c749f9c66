/*
 * Holds four small text components for tutorials and the HUD that share no state with one another.
 * One polls stage progress every frame and raises show and hide events, two write their label once
 * as they come alive, and one hides itself when the end of the stage is reached. The event
 * listeners connect in OnCreated and reach themselves through a Ref.
 */
#include "game/FTUE/FTUEScripts.h"

#include <cmath>
#include <vector>

#include "core/Quorvin.h"
#include "game/Config/AssetsConfig.h"
#include "game/Config/GameplayConfig.h"
#include "game/Flow/GameManager.h"
#include "game/Flow/GameplayEvents.h"
#include "game/Levels/LevelManager.h"
#include "game/Levels/LevelStage.h"
#include "game/SaveData/BucketGameplay.h"
#include "platform/engine/SceneObject.h"

void FTUETrigger::Set(std::string ftueText, glm::vec2 triggerTime, bool pauseGame)
{
    m_ftueText = std::move(ftueText);
    m_triggerTime = triggerTime;
    m_pauseGame = pauseGame;
}

void FTUETrigger::OnCreated()
{
    Platform::Ref<FTUETrigger> self(this);
    m_restarted = GameplayEvents::RestartedGame.Connect([self] {
        if (FTUETrigger* trigger = self.Get())
        {
            trigger->m_step = 0;
        }
    });
}

void FTUETrigger::OnFrame()
{
    const GameManager* run = GameManager::Exist() ? GameManager::Instance() : nullptr;
    if (run == nullptr || !run->gameplayStarted())
    {
        return;
    }
    // m_step is 0 while waiting, 1 while shown and 2 when finished. With a trigger time of (10,
    // 25) the prompt appears on the first frame at 10 or more and goes on a later one at 25 or
    // more.
    const float progress = run->GetStageProgress();
    // One step a frame, so a jump past both points shows the prompt and hides it the frame after.
    if (m_step == 0 && progress >= m_triggerTime.x)
    {
        GameplayEvents::SendShowFTUEEvent(m_ftueText, m_pauseGame);
        m_step = 1;
    }
    else if (m_step == 1 && progress >= m_triggerTime.y)
    {
        GameplayEvents::SendHideFTUEEvent();
        m_step = 2;
    }
}

void PanelHint::OnStart()
{
    const std::shared_ptr<AssetsConfig> config = AssetsConfig::Instance();
    const std::vector<std::string> hints = config ? config->gameplayHints : std::vector<std::string>();
    if (hints.empty())
    {
        return;
    }
    // The empty check above keeps this from being zero, which the modulo needs. With 5 hints a
    // saved 7 gives 2, and a saved -1 leaves -1, which adding 5 turns into 4.
    const auto count = static_cast<std::int32_t>(hints.size());
    // A saved index past a shortened list (or a negative one from damaged data) wraps into range.
    const std::int32_t index = ((Quorvin::GetInt(BucketGameplay::LAST_HINT_IDX, 0) % count) + count) % count;
    if (Platform::TextLabel* label = m_displayText.Get())
    {
        label->SetText(Quorvin::GetLocalisedText(hints[static_cast<std::size_t>(index)]));
    }
    // The index moves on even if there was no label to write to; from 4 of 5 hints it returns to
    // 0.
    Quorvin::SetInt(BucketGameplay::LAST_HINT_IDX, (index + 1) % count);
}

void PanelDistanceRemaining::Set(std::string localeKey, Platform::TextLabel* label)
{
    m_localeKey = std::move(localeKey);
    m_displayText = label;
}

// Set has to come first, because the label and key are read only here.
void PanelDistanceRemaining::OnCreated()
{
    Platform::TextLabel* label = m_displayText.Get();
    if (label == nullptr)
    {
        return;
    }
    const GameManager* run = GameManager::Exist() ? GameManager::Instance() : nullptr;
    // With no run the whole stage counts as still ahead, hence 100.
    const float remaining = run != nullptr ? run->DistanceToFinish() : 100.0f;
    // Rounding up keeps 0.2 showing as 1, so 0 does not appear before the finish.
    const auto rounded = static_cast<std::int32_t>(std::ceil(remaining));
    label->SetText(Quorvin::GetLocalisedText(m_localeKey, {std::to_string(rounded)}));
    const std::shared_ptr<GameplayConfig> config = GameplayConfig::Instance();
    // Without a loaded config, a default-constructed one supplies the setting.
    label->SetEnabled(config ? config->GetShowDistanceText() : GameplayConfig{}.GetShowDistanceText());
}

void EndOfLevelText::OnCreated()
{
    Platform::Ref<EndOfLevelText> self(this);
    m_endReached = GameplayEvents::EndOfLevelReachedEvent.Connect([self] {
        EndOfLevelText* text = self.Get();
        const LevelStage* stage = LevelManager::LevelStage();
        // The scenes are compared so that a text in another stage's scene stays visible.
        if (text != nullptr && stage != nullptr && text->Owner().GetScene() == stage->Owner().GetScene())
        {
            text->Owner().SetActive(false);
        }
    });
}
