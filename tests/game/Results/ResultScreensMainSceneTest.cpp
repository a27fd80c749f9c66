/*
 * Plays stages in the main scene through the rig and checks what a win, a loss and a finished
 * level leave behind: the top screen, the bank, the saved progress and the adverts asked for. Each
 * test builds its own fixture object with the level and stage to start at, both counted from zero.
 * The helpers recognise a screen by the end of its name and press the collect button once it
 * shows. Waits are limited in frames, so a screen that does not come fails the test instead of
 * hanging it.
 */
#include <algorithm>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "core/Quorvin.h"
#include "game/Levels/LevelDataManager.h"
#include "game/Levels/LevelManager.h"
#include "game/Levels/LevelThemeSO.h"
#include "game/PopUps/PopUpLastChance.h"
#include "game/SaveData/BucketGameplay.h"
#include "game/Screens/CheckPointReachedScreen.h"
#include "game/Screens/LevelCompleteScreen.h"
#include "gameplay/Bank/SimpleBank.h"
#include "gameplay/Progress/GameProgressManager.h"
#include "monetisation/Ads/EarningsButtonsBlock.h"
#include "platform/engine/Time.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiDriver.h"
#include "tests/game/Flow/GameManagerRig.h"
#include "tests/game/Flow/MainSceneResultsRig.h"

namespace
{

using GameManagerTest::MainSceneRig;
using PressResult = Platform::UiDriver::PressResult;
using QVAds::Ads::EarningsButtonsBlock;

class MainSceneResults : public GameManagerTest::MainSceneResultsRig
{
public:
    explicit MainSceneResults(MainSceneRig::Options options) : MainSceneResultsRig(std::move(options))
    {
        // Progress rewards stay out of these runs; their flow answers at once.
        if (auto settings = Quorvin::GetGameSettings(); settings->gameplaySettings)
        {
            // The pointer leads to the live settings, so the change reaches the game, and it has
            // to be in place before a win is collected.
            settings->gameplaySettings->progressRewardSettings.reset();
        }
    }

    // Waits for the collect button's delay, then presses it.
    void Collect()
    {
        ASSERT_TRUE(Rig().StepUntil([this] { return Shown(EarningsButtonsBlock::COLLECT_BUTTON); }, 60 * 5));
        // No step follows the press, so checks placed straight after Collect() see just what the
        // press itself did.
        ASSERT_EQ(Press(EarningsButtonsBlock::COLLECT_BUTTON), PressResult::Pressed);
    }
    static bool TopIs(const char* leaf)
    {
        const std::string top = MainSceneRig::TopScreen();
        // Compares the tail of the name, so a path before the leaf does not matter: "StartScreen"
        // has 11 characters, and a 13-character top is compared from position 2. The length test
        // must come first, because the unsigned subtraction would wrap round when the top is
        // shorter than the leaf.
        return top.size() >= std::string(leaf).size() &&
               top.compare(top.size() - std::string(leaf).size(), std::string(leaf).size(), leaf) == 0;
    }
};

TEST(ResultScreensMainSceneTest, AWonStageGoesThroughTheCheckpointScreenToTheNextStagesStart)
{
    MainSceneResults run({.level = 0, .stage = 1});
    ASSERT_EQ(run.Press("PlayButton"), PressResult::Pressed);
    // Nothing touches the throttle after the play button; the rig's truck has 2400 frames to reach
    // the end.
    ASSERT_TRUE(run.Rig().StepUntil([] { return MainSceneResults::TopIs("CheckPointReachedScreen"); }, 60 * 40));
    // Read with the screen already up and the collect still to come, so the difference below
    // covers the claim alone.
    const std::int64_t before = QVGameplay::SimpleBank::Instance()->Money();

    run.Collect();
    ASSERT_TRUE(run.Rig().StepUntil([] { return MainSceneResults::TopIs("StartScreen"); }, 60 * 5));

    EXPECT_EQ(QVGameplay::SimpleBank::Instance()->Money() - before, 60) << "the second stage of the first level";
    EXPECT_EQ(QVGameplay::GameProgressManager::CurrentStage(), 2);
    EXPECT_EQ(Quorvin::GetInt(BucketGameplay::TOTAL_STAGE_NUMBER, 0), 1);
    const auto& asked = run.Rig().AdvertLocations();
    EXPECT_NE(std::find(asked.begin(), asked.end(), "GameWon"), asked.end());
}

TEST(ResultScreensMainSceneTest, ADeclinedLastChanceEndsOnTheLoseScreenAndRestartsTheSameStage)
{
    MainSceneResults run({.level = 0, .stage = 1});
    // The truck is placed at 0.6 of the way, past the 50 percent set here, which is what lets the
    // flip offer the last chance.
    MainSceneRig::GameBlock().lastChanceSettings->displayAfterPercentageDistance = 50;
    MainSceneRig::GameBlock().lastChanceSettings->recoverTimer = 1000;
    GameplayEvents::SendGameStartedEvent();
    run.Rig().Truck().PlaceAt(0.6f);
    run.Rig().Step();
    run.Rig().Run().TruckFlipped(&run.Rig().Truck().Owner());
    // Checked without a step in between: the pop-up has to open within the flip report itself.
    ASSERT_TRUE(PopUpLastChance::IsShowing());
    // No button of the pop-up is pressed, so it has to give up by itself. A loss ends on the same
    // CheckPointReachedScreen that a win shows.
    ASSERT_TRUE(run.Rig().StepUntil([] { return MainSceneResults::TopIs("CheckPointReachedScreen"); }, 60 * 3));
    EXPECT_EQ(run.Rig().Events().gameOver, 1);

    run.Collect();
    // Counted after the collect, so the check below needs a further restart on the way to the
    // start screen.
    const int restarts = run.Rig().Events().restartedGame;
    ASSERT_TRUE(run.Rig().StepUntil([] { return MainSceneResults::TopIs("StartScreen"); }, 60 * 10));

    EXPECT_EQ(QVGameplay::GameProgressManager::CurrentStage(), 1) << "the same stage again";
    EXPECT_EQ(Quorvin::GetInt(BucketGameplay::TOTAL_STAGE_NUMBER, 0), 0);
    EXPECT_GT(run.Rig().Events().restartedGame, restarts);
    const auto& asked = run.Rig().AdvertLocations();
    EXPECT_NE(std::find(asked.begin(), asked.end(), "CarFlipped"), asked.end());
    EXPECT_NE(std::find(asked.begin(), asked.end(), "GameLost"), asked.end());
    EXPECT_EQ(Platform::Time::TimeScale(), 1.0f);
}

TEST(ResultScreensMainSceneTest, ALevelsLastStageAnnouncesAndUnlocksTheNextThemeAndLoadsTheNextLevel)
{
    MainSceneResults run({.level = 0, .stage = 4});
    ASSERT_EQ(run.Press("PlayButton"), PressResult::Pressed);
    ASSERT_TRUE(run.Rig().StepUntil([] { return MainSceneResults::TopIs("LevelCompleteScreen"); }, 60 * 60));
    // The current level has already moved on when this screen is up, so this is the theme of level
    // 1 although level 0 was played.
    const std::shared_ptr<LevelThemeSO> theme = LevelManager::Instance()->CurrentLevelTheme();
    ASSERT_NE(theme, nullptr);
    ASSERT_FALSE(theme->IsUnlocked()) << "the second level's theme starts locked";
    const std::string announced =
        Platform::SceneObject::Find(LevelCompleteScreen::THEME_TEXT)->GetComponent<Platform::TextLabel>()->GetText();
    EXPECT_EQ(announced, Quorvin::GetLocalisedText(theme->localisedKey) + " unlocked!");

    run.Collect();
    EXPECT_TRUE(theme->IsUnlocked()) << "written at the claim";
    // The default is false, so a true here can only come from a value stored under the theme's
    // name.
    EXPECT_TRUE(Quorvin::GetBool(BucketGameplay::WORLD_THEMES, false, theme->name));
    ASSERT_TRUE(run.Rig().StepUntil([] { return MainSceneResults::TopIs("StartScreen"); }, 60 * 20));
    EXPECT_EQ(QVGameplay::GameProgressManager::CurrentLevel(), 1);
    EXPECT_EQ(QVGameplay::GameProgressManager::CurrentStage(), 0);
    EXPECT_FALSE(LevelManager::Instance()->IsLoadingLevel());
}

// A next level whose theme is open from the start, or whose entry has none, is neither announced
// nor saved at the claim; the missing one is reported with the level's name.
TEST(ResultScreensMainSceneTest, AThemeOpenFromTheStartOrMissingIsNeitherAnnouncedNorSaved)
{
    for (const bool missing : {false, true})
    {
        SCOPED_TRACE(missing ? "missing" : "open from the start");
        MainSceneResults run({.level = 0, .stage = 4});
        // The pointer shares the level entry with the manager's list, so the edits to its theme
        // below are what the game reads.
        const std::shared_ptr<LevelScriptable>& next = LevelDataManager::Instance()->Levels().at(1);
        ASSERT_NE(next->theme, nullptr);
        // Kept as a copy because the missing case drops the theme, while the saved value is still
        // looked up by this name.
        const std::string themeName = next->theme->name;
        if (missing)
        {
            next->theme = nullptr;
        }
        else
        {
            // The flag goes on a copy, which leaves the original theme object unchanged for other
            // holders; the copy keeps the name and so the same save key.
            next->theme = std::make_shared<LevelThemeSO>(*next->theme);
            next->theme->unlockedByDefault = true;
        }
        ASSERT_EQ(run.Press("PlayButton"), PressResult::Pressed);
        ASSERT_TRUE(run.Rig().StepUntil([] { return MainSceneResults::TopIs("LevelCompleteScreen"); }, 60 * 60));
        EXPECT_EQ(Platform::SceneObject::Find(LevelCompleteScreen::THEME_TEXT)
                      ->GetComponent<Platform::TextLabel>()
                      ->GetText(),
                  "");

        run.Collect();
        run.Rig().Step(5);
        // Both defaults come back only while nothing is stored under the theme's name.
        EXPECT_FALSE(Quorvin::GetBool(BucketGameplay::WORLD_THEMES, false, themeName));
        EXPECT_TRUE(Quorvin::GetBool(BucketGameplay::WORLD_THEMES, true, themeName));
        const std::vector<std::string> errors = run.Rig().App().TakeErrors();
        const std::string report = "Theme needs to be set on level: " + next->level->clientID;
        // One check for both cases: the report must appear at least once when the theme is missing
        // and not at all when it is open from the start.
        EXPECT_EQ(std::count(errors.begin(), errors.end(), report) > 0, missing);
        EXPECT_EQ(std::count_if(errors.begin(), errors.end(),
                                [&](const std::string& error) { return error != report; }),
                  0);
    }
}

}
