/*
 * Checks the first-time guidance scripts: the hint on a loss screen, the prompt tied to a stretch
 * of the track, and the remaining-distance text. The hint test needs only the game services, while
 * the other two load the main scene and place the truck by hand before stepping frames. Results
 * are read from labels, saved data and the show and hide events.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/Quorvin.h"
#include "game/Config/AssetsConfig.h"
#include "game/FTUE/FTUEScripts.h"
#include "game/Flow/GameplayEvents.h"
#include "game/SaveData/BucketGameplay.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/SceneObject.h"
#include "tests/game/Flow/GameManagerRig.h"
#include "tests/game/Upgrades/GameServicesRig.h"

namespace
{

using GameManagerTest::MainSceneRig;

TEST(FTUEScriptsTest, HintsRunInTurnAndWrapRound)
{
    struct Case
    {
        const char* name;
        std::vector<std::string> hints;
        std::int32_t stored;
        std::vector<std::string> shown;  // over successive loss screens
        std::int32_t storedAfter;
    };
    // Three hints are shown at indices 0, 1, 2 and then 0 again, which leaves 1 stored. A stored 7
    // with two hints shows the second and stores 0. With no hints the label stays empty and the
    // stored 4 is untouched.
    const std::vector<Case> cases = {
        {"three hints",
         {"Gameplay.Hints01", "Gameplay.Hints02", "Gameplay.Hints03"},
         0,
         {"Gameplay.Hints01", "Gameplay.Hints02", "Gameplay.Hints03", "Gameplay.Hints01"},
         1},
        {"an index past a shortened list", {"Gameplay.Hints01", "Gameplay.Hints02"}, 7, {"Gameplay.Hints02"}, 0},
        {"no hints", {}, 4, {"", ""}, 4},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        GameServicesTest::GameServicesRig rig;
        auto config = std::make_shared<AssetsConfig>();
        config->gameplayHints = c.hints;
        AssetsConfig::SetInstance(config);
        Quorvin::SetInt(BucketGameplay::LAST_HINT_IDX, c.stored);
        for (const std::string& key : c.shown)
        {
            // Each hint gets a new panel, because the index moves on once per panel shown.
            Platform::SceneObject* panel = Platform::SceneObject::Create("Hint");
            auto* label = panel->AddComponent<Platform::TextLabel>();
            panel->AddComponent<PanelHint>()->SetDisplayText(label);
            rig.Step();
            EXPECT_EQ(label->GetText(), key.empty() ? std::string() : Quorvin::GetLocalisedText(key));
            Platform::DestroyNow(panel);
        }
        // The fallback of -1 keeps a missing value apart from a stored 0.
        EXPECT_EQ(Quorvin::GetInt(BucketGameplay::LAST_HINT_IDX, -1), c.storedAfter);
    }
}

TEST(FTUEScriptsTest, APromptJumpedPastShowsInThatFrameAndHidesInTheNextAndReturnsAfterARestart)
{
    MainSceneRig rig({.level = 0, .stage = 0});
    rig.LoadToStartScreen();
    ASSERT_TRUE(rig.Run().gameplayStarted()) << "the first-time stage starts itself";
    // Only the test's trigger runs: the stage's own prompts would add to the log.
    for (auto* placed : Platform::SceneManager::FindAll<FTUETrigger>(true))
    {
        Platform::DestroyNow(placed);
    }
    std::vector<std::string> log;
    Platform::EventConnection shown = GameplayEvents::ShowFTUEEvent.Connect(
        [&log](const std::string& key, bool pause) { log.push_back(key + (pause ? " pause" : "")); });
    Platform::EventConnection hidden = GameplayEvents::HideFTUEEvent.Connect([&log] { log.push_back("hide"); });
    // The truck is put before the range from 0.2 to 0.3 and stepped there first, so the later move
    // to 0.35 crosses the whole range within one frame.
    rig.Truck().PlaceAt(0.1f);
    rig.Step();
    auto* trigger = Platform::SceneObject::Create("Trigger")->AddComponent<FTUETrigger>();
    trigger->Set("FTUE.ReleaseToSlowDown", {0.2f, 0.3f}, true);
    rig.Step();
    EXPECT_TRUE(log.empty());
    rig.Truck().PlaceAt(0.35f);
    rig.Step();
    EXPECT_EQ(log, std::vector<std::string>{"FTUE.ReleaseToSlowDown pause"});
    rig.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"FTUE.ReleaseToSlowDown pause", "hide"}));
    rig.Step(3);
    EXPECT_EQ(log.size(), 2u) << "once a try";
    GameplayEvents::SendRestartGameEvent();
    // Step is back at 0 after the restart, so the prompt can show again in the next try.
    EXPECT_EQ(trigger->Step(), 0);
}

TEST(FTUEScriptsTest, TheRemainingDistanceIsRoundedUp)
{
    MainSceneRig rig({.level = 0, .stage = 1});
    rig.LoadToStartScreen();
    GameplayEvents::SendGameStartedEvent();
    rig.Truck().PlaceAt(0.628f);
    rig.Step();
    ASSERT_NEAR(rig.Run().DistanceToFinish(), 37.2f, 0.05f);
    Platform::SceneObject* panel = Platform::SceneObject::Create("Distance");
    // Kept inactive until key and label are set. The text is read right after activation with no
    // frame between, so enabling the panel must fill it.
    panel->SetActive(false);
    auto* label = panel->AddComponent<Platform::TextLabel>();
    panel->AddComponent<PanelDistanceRemaining>()->Set(PanelDistanceRemaining::DEFAULT_LOCALE_KEY, label);
    panel->SetActive(true);
    // At 0.628 of the track 37.2 remains, which rounding to the nearest would show as 37.
    EXPECT_EQ(label->GetText(), "38% to go");
}

}
