/*
 * Checks the progress bar that earns the player a cosmetic item after won stages: how much a stage
 * adds, when the flow answers without a pop-up, and what happens when the bar reaches its target.
 * The fixture installs a settings document and a small catalogue, and the tests change that
 * document in place, since they hold the same shared blocks. Request collects the flow's answers
 * in m_results, so an empty list means that the flow is still waiting. The last tests cover the
 * particles that react to the manager's static event.
 */
#include "game/Progress/ProgressRewardManager.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "game/Progress/ProgressRewardVisuals.h"
#include "gameplay/Cosmetics/CosmeticManager.h"
#include "gameplay/Rewards/PopUpProgressReward.h"
#include "platform/engine/SceneObject.h"
#include "records/GameSettings/GameSettings.h"
#include "tests/game/Upgrades/GameServicesRig.h"

namespace
{

using QVGameplay::CosmeticManager;
using QVGameplay::PopUpProgressReward;
using Result = ProgressRewardManager::Result;
using Settings = QVGameSettings::GameSettings::GameSettings;

// The game's services with a document whose progress block adds [20, -1, 30] then 10 per won
// stage, fills in 0.2 s, and a catalogue of the default truck and the paints A and B, both in the
// remote unlock order.
class ProgressRewardManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_document->gameplaySettings = std::make_shared<Settings::GameplaySettings>();
        // The document and the fixture share this block, so a test can change m_block after the
        // install and the manager sees the new value.
        m_document->gameplaySettings->progressRewardSettings = m_block;
        m_document->gameplaySettings->cosmeticSettings = std::make_shared<Settings::CosmeticSettings>();
        m_document->gameplaySettings->cosmeticSettings->cosmeticUnlockOrder = {"A", "B"};
        m_block->isEnabled = true;
        m_block->progressTowardsRewardDefault = 10;
        m_block->progressTowardsRewardOverride = {20, -1, 30};
        // Milliseconds, like the two times below: 200 is the 0.2 s fill.
        m_block->fillLerpTime = 200;
        m_block->stillLockedContinueTime = 500;
        m_block->timeBeforeNoThanksShown = 500;
        m_rig.InstallSettings(m_document);
        CosmeticManager::Instance()->SetCatalogue("truck",
                                                  {{.clientID = "default"}, {.clientID = "A"}, {.clientID = "B"}},
                                                  {.clientID = "default"});
        m_rig.Step();
    }

    // Answers are appended and never cleared, so a test with two requests expects both answers in
    // the list. The default index 0 takes the override of 20.
    void Request(std::int32_t levelForOverride = 0)
    {
        Manager().TryDoUnlockFlow(levelForOverride, [this](Result result) { m_results.push_back(result); });
    }
    // Rounds to whole frames at 60 per second: 0.8 s gives 48.5 after the added half, cut to 48
    // frames.
    void StepSeconds(double seconds) { m_rig.Step(static_cast<int>(seconds * 60.0 + 0.5)); }
    static ProgressRewardManager& Manager() { return *ProgressRewardManager::Instance(); }

    GameServicesTest::GameServicesRig m_rig;
    std::shared_ptr<Settings> m_document = std::make_shared<Settings>();
    std::shared_ptr<Settings::ProgressRewardSettings> m_block = std::make_shared<Settings::ProgressRewardSettings>();
    std::vector<Result> m_results;
};

TEST_F(ProgressRewardManagerTest, OverrideEntriesAtOrAboveZeroWinAndEverythingElseTakesTheDefault)
{
    // Indices 0 and 2 take their own entries, 20 and 30. Index 1 holds -1, which stands for the
    // default of 10. Indices 3 and 40 lie past the end of the list and -1 before its start, and
    // they take the default too.
    const std::pair<std::int32_t, std::int32_t> cases[] = {{0, 20}, {1, 10}, {2, 30}, {3, 10}, {40, 10}, {-1, 10}};
    for (const auto& [index, increase] : cases)
    {
        EXPECT_EQ(Manager().GetRewardIncreaseForLevel(index), increase) << index;
    }
    EXPECT_EQ(Manager().GetDefaultReward(), 10);
}

TEST_F(ProgressRewardManagerTest, WithoutTheRemoteBlocksTheIncreasesAreZeroAndTheFlowIsOff)
{
    // The blocks are removed one level at a time, first the progress block and then the whole
    // gameplay block, because the manager has to cope with a missing pointer at either level.
    m_document->gameplaySettings->progressRewardSettings.reset();
    EXPECT_EQ(Manager().GetRewardIncreaseForLevel(0), 0);
    EXPECT_EQ(Manager().GetDefaultReward(), 0);
    EXPECT_FALSE(Manager().IsEnabled());

    m_document->gameplaySettings.reset();
    EXPECT_EQ(Manager().GetRewardIncreaseForLevel(2), 0);
    EXPECT_EQ(Manager().GetDefaultReward(), 0);
    EXPECT_FALSE(Manager().IsEnabled());
    Request();
    EXPECT_EQ(m_results, std::vector<Result>{Result::PopupNotShown});
}

TEST_F(ProgressRewardManagerTest, DisabledOrEverythingUnlockedAnswersAtOnceWithoutAPopUp)
{
    m_block->isEnabled = false;
    Request();
    EXPECT_EQ(m_results, std::vector<Result>{Result::PopupNotShown});

    m_block->isEnabled = true;
    // With both paints unlocked and the default truck needing no unlock, nothing is left to
    // progress towards, so the flow answers as if it were disabled.
    CosmeticManager::Instance()->UnlockItemWithClientID("A", false);
    CosmeticManager::Instance()->UnlockItemWithClientID("B", false);
    Request();
    EXPECT_EQ(m_results, (std::vector<Result>{Result::PopupNotShown, Result::PopupNotShown}));
    EXPECT_FALSE(PopUpProgressReward::IsShowing());
}

TEST_F(ProgressRewardManagerTest, TheBarStopsAtTheTargetAndARequestWhileItShowsIsDropped)
{
    // Index 1 adds the default 10, so 95 would become 105. The bar has to stop at 100 and report
    // the item as unlocked.
    Manager().SetNewProgressForClientID("A", 95.0f);
    std::vector<std::pair<std::string, bool>> fillEnds;
    const auto connection = ProgressRewardManager::ItemFillEndedEvent.Connect(
        [&fillEnds](const std::string& id, bool unlocked) { fillEnds.emplace_back(id, unlocked); });

    Request(1);
    ASSERT_TRUE(PopUpProgressReward::IsShowing());
    // The pop-up from the first request is still open. This one must neither start a second fill
    // nor get an answer, which is why one fill end and no results are expected below.
    Request(1);
    StepSeconds(0.5 + 0.3);

    ASSERT_EQ(fillEnds.size(), 1u);
    EXPECT_EQ(fillEnds[0], std::make_pair(std::string("A"), true));
    EXPECT_FLOAT_EQ(Manager().GetRewardProgressFromClientID("A"), 100.0f);
    EXPECT_TRUE(Manager().HasProgressedEnoughToUnlock("A"));
    // Reaching the target does not finish the flow: the pop-up is still open and no result has
    // been reported.
    EXPECT_TRUE(m_results.empty());
    // Skipping the reward costs the collected progress, so the item starts again from 0.
    Manager().UserSkippedReward("A");
    EXPECT_FLOAT_EQ(Manager().GetRewardProgressFromClientID("A"), 0.0f);
}

TEST_F(ProgressRewardManagerTest, TheShownPopUpCarriesVisualsThatLightOnAnyItemAtTarget)
{
    Request();
    ASSERT_TRUE(PopUpProgressReward::IsShowing());
    auto* popUp = Platform::SceneManager::FindFirst<PopUpProgressReward>(false);
    ASSERT_NE(popUp, nullptr);
    auto* visuals = popUp->Owner().GetComponentInChildren<ProgressRewardVisuals>(true);
    ASSERT_NE(visuals, nullptr);
    ASSERT_GE(visuals->UnlockedParticles().size(), 2u);
    for (const auto& particle : visuals->UnlockedParticles())
    {
        EXPECT_FALSE(particle.Get()->IsActiveSelf());
    }

    // The id belongs to no item in the catalogue. The visuals light up all the same, so they react
    // to the event itself and do not compare the id.
    ProgressRewardManager::SendItemAtTargetPercent("some-other-item");

    for (const auto& particle : visuals->UnlockedParticles())
    {
        EXPECT_TRUE(particle.Get()->IsActiveSelf());
    }
}

TEST_F(ProgressRewardManagerTest, VisualsStopListeningWhenDestroyed)
{
    Platform::SceneObject* root = Platform::SceneObject::Create("PopUpRoot");
    ProgressRewardVisuals* visuals = ProgressRewardVisuals::AddTo(*root);
    // Taken before the destruction, because visuals must not be used afterwards. The Ref can still
    // be asked whether its particle exists.
    const Platform::Ref<Platform::SceneObject> particle = visuals->UnlockedParticles().at(0);
    Platform::DestroyNow(&visuals->Owner());
    // The particles went with their holder; the send reaches no listener.
    ProgressRewardManager::SendItemAtTargetPercent("A");
    EXPECT_FALSE(particle);
    // A listener left behind would be called on a destroyed object at the next send, so the count
    // has to return to zero.
    EXPECT_EQ(ProgressRewardManager::ItemAtTargetPercent.Count(), 0u);
}

}
