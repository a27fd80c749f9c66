/*
 * Drives an attempt from fade-in to result screen, with m_gameplayStarted as the switch between
 * waiting and driving. A load runs through FadeInThen, LevelLoadingCO and Reset, which puts the
 * start screen up and leaves the switch off until GameStarted turns it on. OnFrame then compares
 * the truck's progress with the previous frame's and asks the level loader to complete the stage
 * at 1. The loader's events come back through the handlers connected in Init and lead to a win
 * screen, while flips and an empty tank lead to GameOver and a lose screen. Scene objects are held
 * through Ref and tested before use.
 */
#include "game/Flow/GameManager.h"

#include <cmath>
#include <memory>

#include "core/Quorvin.h"
#include "core/UI/ScreenManager.h"
#include "game/Analytics/StageCompleteAnalytics.h"
#include "game/Config/GameplayConfig.h"
#include "game/Flow/GameplayEvents.h"
#include "game/Flow/PathDistanceSource.h"
#include "game/Levels/LevelManager.h"
#include "game/Levels/LevelStage.h"
#include "game/PopUps/PopUpLastChance.h"
#include "game/PopUps/PopUpOutOfFuel.h"
#include "game/PopUps/PopUpTransition.h"
#include "game/SaveData/BucketGameplay.h"
#include "game/Screens/CompleteScreenBase.h"
#include "game/Upgrades/OfflineEarningsManager.h"
#include "game/Upgrades/ProjectUpgradeManager.h"
#include "gameplay/Interstitial/InterstitialManager.h"
#include "gameplay/Progress/GameProgressManager.h"
#include "gameplay/Upgrades/UpgradeManager.h"
#include "platform/audio/AudioListener.h"
#include "platform/spline/SplineComponent.h"
#include "records/GameSettings/GameSettings.h"
#include "records/GameSettings/GorsedaleSettings.h"
#include "vehicle/Ghost/GhostRecordController.h"

namespace
{

using ScreenID = GameScreenManager::ScreenID;
using QVGameSettings::GameSettings::EconomySettings;
using QVGameSettings::GameSettings::GorsedaleSettings;
using QVGameSettings::GameSettings::LastChanceSettings;

constexpr const char* BEFORE_RESULTS_LOCATION = "BeforeResults";
constexpr const char* FUEL_UPGRADE = "fuel";

// The stage-end analytics component lives on the run loop's own object.
void RecordStageEnd(const GameManager& run, StageCompleteAnalytics::StageCompleteStatus status)
{
    // An absent component means the stage end simply goes unrecorded; Init adds it so that this
    // lookup succeeds.
    if (StageCompleteAnalytics* analytics = run.GetComponent<StageCompleteAnalytics>())
    {
        analytics->StageComplete(status);
    }
}

std::shared_ptr<GorsedaleSettings> GameBlock()
{
    // The settings are fetched anew on each call and may be null, so callers must handle a null
    // block.
    const auto settings = Quorvin::GetGameSettings();
    return settings ? settings->gorsedaleSettings : nullptr;
}

// A block the document lacks reads as its constructor's defaults, so that a partial document
// neither crashes the flow nor pays or offers nothing.
template<class Block>
std::shared_ptr<const Block> OrDefaults(std::shared_ptr<const Block> block)
{
    return block ? block : std::make_shared<const Block>();
}

}

float GameManager::DistanceAlongTheSpline() const
{
    const PathDistanceSource* provider = InputProvider();
    return provider != nullptr ? provider->DistanceAlongSpline() : 0.0f;
}

void GameManager::SetVehicleSoundsEnable(bool enabled)
{
    Platform::AudioListener::SetVolume(enabled ? 1.0f : 0.0f);
}

Platform::Transform* GameManager::MudLumpParent() const
{
    Platform::SceneObject* parent = m_mudLumpParent.Get();
    return parent != nullptr ? &parent->GetTransform() : nullptr;
}

void GameManager::Init()
{
    // Added only when the scene object doesn't already carry one, which avoids a second component
    // recording beside the first.
    if (GetComponent<StageCompleteAnalytics>() == nullptr)
    {
        Owner().AddComponent<StageCompleteAnalytics>();
    }
    if (QVUserInterface::ScreenManager* screens = QVUserInterface::ScreenManager::Instance())
    {
        screens->SetRootCanvas(m_canvas.Get());
    }
    GameScreenManager::PushScreen(ScreenID::START_SCREEN, false);
    Quorvin::EnableBannerAds(true);
    // The upgrades are registered before the level loader exists: the fuel system reads the "fuel"
    // level as soon as a stage fills the tank.
    if (ProjectUpgradeManager* upgrades = ProjectUpgradeManager::Instance())
    {
        upgrades->Config();
    }
    // The level loader reads the run's state and the truck's progress through this run loop.
    LevelManager::SetRunLoopReader({
        .driving = [] { return GameManager::Exist() && GameManager::Instance()->gameplayStarted(); },
        .stageProgress = [] { return GameManager::Exist() ? GameManager::Instance()->GetStageProgress() : 0.0f; },
    });
    LevelManager::Instance();
    // From here on every pause sets the reminder of the most offline earnings to collect.
    OfflineEarningsManager::Instance();
    // The handlers capture a bare this, so these connections must not outlive the object;
    // HandleDestroyed drops them. They are connected before RestartLevel so that no event of the
    // first load is missed.
    m_subscriptions.push_back(GameplayEvents::GameStarted.Connect([this] { GameplayEvents_GameStarted(); }));
    m_subscriptions.push_back(GameplayEvents::LevelComplete.Connect([this] { GameplayEvents_LevelComplete(); }));
    m_subscriptions.push_back(GameplayEvents::StageComplete.Connect([this] { GameplayEvents_StageComplete(); }));
    RestartLevel();
}

void GameManager::HandleDestroyed()
{
    // Destroying the connections unsubscribes the handlers, so a later broadcast can't call into a
    // dead run loop.
    m_subscriptions.clear();
}

void GameManager::OnEnabled()
{
    // Only the first enabling shows the ghost from here; later attempts get it from Reset.
    if (!m_shownGhostOnce)
    {
        m_shownGhostOnce = true;
        ShowGhost();
    }
}

void GameManager::RestartLevel()
{
    FadeInThen(true);
}

void GameManager::StartLevel()
{
    LevelManager* levels = LevelManager::Instance();
    // With no load under way there is nothing to hide, so the reset happens at once without a
    // fade.
    if (levels == nullptr || !levels->IsLoadingLevel())
    {
        Reset();
        return;
    }
    FadeInThen(false);
}

// Both callers share this path: RestartLevel passes true to begin a load under the cover,
// StartLevel passes false to wait for one already running.
void GameManager::FadeInThen(bool loadLevel)
{
    PopUpTransition* transition = QVCore::UI::PopUpBase::ShowPopup<PopUpTransition>(PopUpTransition::TEMPLATE_PATH, {});
    // The fade finishes later, when either object may be gone, so the callback holds Refs and
    // checks them instead of keeping raw pointers.
    Platform::Ref<GameManager> self(this);
    Platform::Ref<PopUpTransition> held(transition);
    auto afterFadeIn = [self, held, loadLevel] {
        GameManager* manager = self.Get();
        if (manager == nullptr)
        {
            return;
        }
        if (loadLevel)
        {
            if (LevelManager* levels = LevelManager::Instance())
            {
                // The load has to begin before the routine starts: LevelLoadingCO tests
                // IsLoadingLevel first, and with no load running it would go straight on to the
                // reset.
                levels->LoadLevel();
            }
        }
        manager->StartRoutine(manager->LevelLoadingCO(held));
    };
    if (transition == nullptr)
    {
        // Without the fade template the load still runs, uncovered.
        afterFadeIn();
        return;
    }
    transition->FadeIn(afterFadeIn);
}

// The Ref is taken by value so that it lives in the coroutine's own frame across the waits; a
// reference could dangle after the first suspension.
Platform::Routine GameManager::LevelLoadingCO(Platform::Ref<PopUpTransition> transition)
{
    // Exist is tested again after each wait, so the loop also ends if the level loader disappears
    // during the load.
    while (LevelManager::Exist() && LevelManager::Instance()->IsLoadingLevel())
    {
        co_await Platform::WaitNextFrame{};
    }
    Platform::Ref<GameManager> self(this);
    auto reset = [self] {
        if (GameManager* manager = self.Get())
        {
            manager->Reset();
        }
    };
    // The reset is handed to the fade-out as its callback; if the cover died during the load, it
    // runs directly so the game still gets back to the start screen.
    if (PopUpTransition* cover = transition.Get())
    {
        cover->FadeOut(reset);
    }
    else
    {
        reset();
    }
}

void GameManager::Reset()
{
    ShowGhost();
    ClearMud();
    // Cleared before the screen change and the restart event, so listeners of RestartedGame
    // already see a run that isn't driving.
    m_gameplayStarted = false;
    GameScreenManager::ReplaceScreen(ScreenID::START_SCREEN, false);
    GameplayEvents::SendRestartGameEvent();
}

void GameManager::GameplayEvents_GameStarted()
{
    if (QVGameplay::GameProgressManager* progress = QVGameplay::GameProgressManager::Instance())
    {
        progress->StartStage();
    }
    m_gameplayStarted = true;
    // A first flip is saved only here, when the next drive starts. Until then HAS_FLIPPED stays
    // false, so a second flip in the same attempt still counts as a first one for the pop-up.
    if (m_hasFlippedThisLevel)
    {
        Quorvin::SetBool(BucketGameplay::HAS_FLIPPED, true);
        m_hasFlippedThisLevel = false;
    }
}

float GameManager::GetStageProgress() const
{
    const Platform::SceneObject* truck = m_quaggerVehicle.Get();
    const ::LevelStage* stage = LevelManager::LevelStage();
    const Platform::SplineComponent* spline = stage != nullptr ? stage->Spline() : nullptr;
    if (truck == nullptr || spline == nullptr)
    {
        return 0.0f;
    }
    // The previous frame's answer only speeds the search up; the answer never depends on it.
    return spline->NearestRelativePositionToWorldPoint(truck->GetTransform().Position(), m_lastStageProgress);
}

float GameManager::GetLevelProgress() const
{
    const LevelManager* levels = LevelManager::Instance();
    const std::int32_t stageCount = levels != nullptr ? levels->StageCount() : 0;
    if (stageCount <= 0)
    {
        return 0.0f;
    }
    // Example: halfway through stage index 2 of 5 gives (0.5 + 2) / 5 = 0.5, so the stage index
    // counts from 0.
    return (GetStageProgress() + static_cast<float>(QVGameplay::GameProgressManager::CurrentStage())) /
           static_cast<float>(stageCount);
}

float GameManager::DistanceToFinish() const
{
    const ::LevelStage* stage = LevelManager::LevelStage();
    const Platform::SplineComponent* spline = stage != nullptr ? stage->Spline() : nullptr;
    const float length = spline != nullptr ? spline->Length() : 0.0f;
    // Guards the division below; a missing stage or spline arrives here as length 0 too.
    if (length <= 0.0f)
    {
        return 0.0f;
    }
    // Example: 30 units along a path of 120 gives (1 - 0.25) * 100 = 75 percent left.
    return (1.0f - DistanceAlongTheSpline() / length) * static_cast<float>(PERCENTAGE_CONVERTER);
}

void GameManager::OnFrame()
{
    // The volume is derived again in each frame, so sound returns without further calls once
    // driving is on and neither pop-up is showing.
    const bool muted = !m_gameplayStarted || PopUpLastChance::IsShowing() || PopUpOutOfFuel::IsShowing();
    Platform::AudioListener::SetVolume(muted ? 0.0f : 1.0f);
    if (!m_gameplayStarted)
    {
        return;
    }
    const float progress = GetStageProgress();
    // A truck that hasn't moved along the path sends no progress event and can't complete the
    // stage again. The comparison is exact, so even a tiny change counts.
    if (progress != m_lastStageProgress)
    {
        // The bar receives progress over the whole level, although the trigger is a change in
        // stage progress.
        GameplayEvents::SendUpdateProgressBarEvent(GetLevelProgress(), false);
        if (progress >= 1.0f)
        {
            if (LevelManager* levels = LevelManager::Instance())
            {
                levels->CompleteStage();
            }
        }
    }
    // Measured again: a completion above may have moved the queries to another stage.
    m_lastStageProgress = GetStageProgress();
    if (GhostRecordController* ghost = GetComponentInChildren<GhostRecordController>(true))
    {
        ghost->PollVehicleDistance(DistanceAlongTheSpline());
    }
}

void GameManager::GameplayEvents_StageComplete()
{
    RecordStageEnd(*this, StageCompleteAnalytics::StageCompleteStatus::stage_complete);
    DoStageOrLevelCompleteFlow(ScreenID::CHECKPOINT_REACHED_SCREEN);
}

void GameManager::GameplayEvents_LevelComplete()
{
    // Stores the fuel upgrade's level as it stands at the level's end; without an upgrade manager,
    // 0 is stored.
    SaveFuelLevel();
    RecordStageEnd(*this, StageCompleteAnalytics::StageCompleteStatus::level_complete);
    DoStageOrLevelCompleteFlow(ScreenID::LEVEL_COMPLETE);
}

void GameManager::SaveFuelLevel()
{
    const QVGameplay::UpgradeManager* upgrades =
        QVGameplay::UpgradeManager::Exist() ? QVGameplay::UpgradeManager::Instance() : nullptr;
    Quorvin::SetInt(BucketGameplay::FUEL_LEVEL_AT_EOL, upgrades != nullptr ? upgrades->GetLevel(FUEL_UPGRADE) : 0);
}

void GameManager::DoStageOrLevelCompleteFlow(ScreenID resultScreenId)
{
    Platform::Ref<GameManager> self(this);
    if (QVGameplay::InterstitialManager* interstitials = QVGameplay::InterstitialManager::Instance())
    {
        // The result screen waits for the ad manager's callback, which may run after this method
        // has returned; the Ref turns it into a no-op if the run loop is gone by then.
        interstitials->TryShowAd(BEFORE_RESULTS_LOCATION, [self, resultScreenId] {
            if (GameManager* manager = self.Get())
            {
                manager->ShowResultScreen(resultScreenId);
            }
        });
    }
    // Stops OnFrame from measuring progress, so the finished stage isn't completed a second time
    // while the ad or the result screen is up.
    m_gameplayStarted = false;
    if (GhostRecordController* ghost = GetComponentInChildren<GhostRecordController>(true))
    {
        ghost->Clear();
    }
}

void GameManager::ShowResultScreen(ScreenID resultScreenId)
{
    QVUserInterface::Screen* screen = GameScreenManager::ReplaceScreen(resultScreenId, false);
    const std::int64_t earnings = CalculateEarnings();
    // The cast yields null both for a missing screen and for one that isn't a result screen; in
    // either case there is nothing to configure.
    if (auto* result = dynamic_cast<CompleteScreenBase*>(screen))
    {
        result->Config(earnings, CompleteScreenBase::ScreenState::WIN);
    }
}

std::int64_t GameManager::CalculateEarnings() const
{
    const std::shared_ptr<GorsedaleSettings> block = GameBlock();
    if (!block)
    {
        return 0;
    }
    const auto economy = OrDefaults<EconomySettings>(block->economySettings);
    const std::int32_t level = QVGameplay::GameProgressManager::CurrentLevel();
    const std::int32_t stage = QVGameplay::GameProgressManager::CurrentStage();
    // Example: with base 100, modifier 2.5, level 2 and stage 3, the factor is 2 * 5 + 3 - 1 = 12
    // and the result 100 + 30 = 130. Fractions are cut off toward zero, not rounded.
    const float earnings = static_cast<float>(economy->baseEarnings) +
                           economy->earningsModifier * static_cast<float>(level * STAGES_PER_LEVEL + stage - 1);
    return static_cast<std::int64_t>(std::trunc(earnings));
}

void GameManager::TruckFlipped(Platform::SceneObject* truck)
{
    // Flips count only while driving and only for an object that carries a path source, itself or
    // on a child.
    if (!m_gameplayStarted || truck == nullptr || truck->GetComponentInChildren<PathDistanceSource>(true) == nullptr)
    {
        return;
    }
    const LevelManager* levels = LevelManager::Instance();
    // A first-time stage can't be lost by flipping: the truck is refuelled and respawned, with no
    // pop-up and no game over.
    if (levels != nullptr && levels->IsFTUEStage())
    {
        FTUERecover();
        return;
    }
    const std::shared_ptr<GorsedaleSettings> block = GameBlock();
    const auto lastChance = OrDefaults<LastChanceSettings>(block ? block->lastChanceSettings : nullptr);
    // Progress is scaled from 0..1 to percent to match the setting. With a threshold of 40, a flip
    // at 0.35 ends the run as a crash, while one at exactly 0.40 gets the last chance.
    if (static_cast<double>(GetStageProgress()) * PERCENTAGE_CONVERTER <
        static_cast<double>(lastChance->displayAfterPercentageDistance))
    {
        if (GameManager* manager = Instance())
        {
            manager->GameOver_Crash();
        }
        return;
    }
    // A repeated report while the pop-up is up must not open another one or record the ghost
    // again.
    if (PopUpLastChance::IsShowing())
    {
        return;
    }
    PopUpLastChance* popUp = QVCore::UI::PopUpBase::ShowPopup<PopUpLastChance>(PopUpLastChance::FLIP_TEMPLATE_PATH, {});
    m_lastChancePopUp = popUp;
    const bool hasFlipped = Quorvin::GetBool(BucketGameplay::HAS_FLIPPED, false);
    if (!hasFlipped)
    {
        m_hasFlippedThisLevel = true;
    }
    if (popUp != nullptr)
    {
        // The timer setting is in milliseconds and the pop-up takes seconds, so 5000 becomes 5.
        // The current path distance goes along with it.
        popUp->Config(truck, DistanceAlongTheSpline(), static_cast<float>(lastChance->recoverTimer) / 1000.0f,
                      !hasFlipped);
    }
    GameplayEvents::SendTruckFlippedEvent();
    RecordGhost();
}

void GameManager::FTUERecover()
{
    const std::shared_ptr<GameplayConfig> config = GameplayConfig::Instance();
    // Without a loaded config, the refill amount falls back to the default of a freshly
    // constructed GameplayConfig.
    GameplayEvents::SendFuelRefilledEvent(config ? config->fuelRewardOnRecover : GameplayConfig{}.fuelRewardOnRecover);
    GameplayEvents::SendRespawnEvent(DistanceAlongTheSpline());
}

void GameManager::GameOver_Crash()
{
    RecordStageEnd(*this, StageCompleteAnalytics::StageCompleteStatus::crash);
    GameOver();
}

void GameManager::GameOver_OutOfFuel()
{
    RecordStageEnd(*this, StageCompleteAnalytics::StageCompleteStatus::no_fuel);
    GameOver();
}

void GameManager::GameOver()
{
    m_gameplayStarted = false;
    const LevelManager* levels = LevelManager::Instance();
    // The stage index counts from 0, so with 5 stages index 4 is the last one and gets the
    // level-complete screen, shown in its LOSE state.
    const bool lastStage =
        levels != nullptr && levels->StageCount() == QVGameplay::GameProgressManager::CurrentStage() + 1;
    QVUserInterface::Screen* screen =
        GameScreenManager::ReplaceScreen(lastStage ? ScreenID::LEVEL_COMPLETE : ScreenID::CHECKPOINT_REACHED_SCREEN,
                                         false);
    if (auto* result = dynamic_cast<CompleteScreenBase*>(screen))
    {
        result->Config(CalculateEarnings(), CompleteScreenBase::ScreenState::LOSE);
    }
    // Sent last, so listeners find driving already off and the result screen configured. Unlike
    // the completion flow, this path leaves the ghost uncleared.
    GameplayEvents::SendGameOverEvent();
}

void GameManager::RecordGhost()
{
    GhostRecordController* ghost = GetComponentInChildren<GhostRecordController>(true);
    const Platform::SceneObject* truck = m_quaggerVehicle.Get();
    if (ghost != nullptr && truck != nullptr)
    {
        // Stores the truck's pose together with its path distance, the same measure that OnFrame
        // passes to PollVehicleDistance.
        ghost->Record(truck->GetTransform(), DistanceAlongTheSpline());
    }
}

void GameManager::ShowGhost()
{
    if (GhostRecordController* ghost = GetComponentInChildren<GhostRecordController>(true))
    {
        ghost->Show();
    }
}

void GameManager::ClearMud()
{
    Platform::SceneObject* parent = m_mudLumpParent.Get();
    if (parent == nullptr)
    {
        return;
    }
    for (std::size_t index = 0; index < parent->ChildCount(); ++index)
    {
        Platform::Destroy(parent->Child(index));
    }
}

PathDistanceSource* GameManager::InputProvider() const
{
    const Platform::SceneObject* truck = m_quaggerVehicle.Get();
    // Looked up on each call rather than cached, so a truck swapped through SetVehicle takes
    // effect at once.
    return truck != nullptr ? truck->GetComponentInChildren<PathDistanceSource>(true) : nullptr;
}
