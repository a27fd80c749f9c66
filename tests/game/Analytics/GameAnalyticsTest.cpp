/*
 * Drives the game's analytics components with gameplay events, unlocks and button presses, and
 * compares the event tables they log. A test usually builds a rig, adds the component, sets level
 * and stage, sends the events and then reads the log by event name. The component has to exist
 * before the event it should hear, and in several tests a frame must pass first so that it is
 * running. Values are logged in numbered slots, so the checks also pin down which slot holds what.
 */
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/Analytics/InGameRVOfferedAnalytics.h"
#include "game/Analytics/ItemUnlockedAnalytics.h"
#include "game/Analytics/LevelStartAnalytics.h"
#include "game/Analytics/ProgressRewardAnalytics.h"
#include "game/Analytics/StageCompleteAnalytics.h"
#include "game/Customisation/ProjectObjectCustomisationHandler.h"
#include "game/Flow/GameplayEvents.h"
#include "game/Progress/ProgressRewardManager.h"
#include "gameplay/Cosmetics/UnlockManager.h"
#include "gameplay/Progress/GameProgressManager.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Button.h"
#include "tests/game/Customisation/CustomisationRig.h"

namespace
{

using namespace CustomisationTest;
using Status = StageCompleteAnalytics::StageCompleteStatus;

// One default body and one default colour are owned and worn from the start. The priced items
// cover the ways of unlocking, and the two accessories can be worn together, which the level-start
// test relies on.
const std::vector<Item> CATALOGUE = {
    {.id = "body_a", .category = Category::BODIES, .isDefault = true},
    {.id = "colour_a", .category = Category::COLOURS, .isDefault = true},
    {.id = "colour_b", .category = Category::COLOURS, .price = 300},
    {.id = "colour_video", .category = Category::COLOURS, .price = 300, .video = true},
    {.id = "a", .category = Category::ACCESSORIES, .price = 100},
    {.id = "b", .category = Category::ACCESSORIES, .price = 100},
};

// Writes straight to the shared progress manager, from which the components take the level and
// stage they log.
void SetPair(std::int32_t level, std::int32_t stage)
{
    QVGameplay::GameProgressManager::Instance()->OverrideLevel(level);
    QVGameplay::GameProgressManager::Instance()->OverrideStage(stage);
}

// A truck object that the stage-end analytics measure, moved by hand each frame.
struct MeasuredStage
{
    // Builds the truck and the component but runs no frame. The test has to step once before it
    // sends the start event.
    explicit MeasuredStage(CustomisationRig& rig) : rig(rig)
    {
        truck = Platform::SceneObject::Create("Truck");
        analytics = Platform::SceneObject::Create("Analytics")->AddComponent<StageCompleteAnalytics>();
        analytics->SetVehicle(truck);
    }

    // Moves along x at `speed` for `seconds` of game time in frames of `fps`. The position is
    // worked out from the start each frame, so the truck really covers speed x seconds.
    void Drive(double speed, double seconds, int fps)
    {
        // Rounds because the product can fall just below a whole number: 59.9 s at 60 fps has to
        // give 3594 frames, and cutting off could lose one.
        const int frames = static_cast<int>(std::lround(seconds * fps));
        const double start = x;
        for (int frame = 1; frame <= frames; ++frame)
        {
            x = start + speed * frame / fps;
            // The truck is moved before the step, so the component sees the new position within
            // the same frame.
            truck->GetTransform().SetPosition(glm::vec3(static_cast<float>(x), 0.0f, 0.0f));
            rig.Services().Step(1, 1.0 / fps);
        }
    }

    // Runs no frame itself. The jump is only measured at the next step.
    void Jump(double dx)
    {
        x += dx;
        truck->GetTransform().SetPosition(glm::vec3(static_cast<float>(x), 0.0f, 0.0f));
    }

    CustomisationRig& rig;
    Platform::SceneObject* truck = nullptr;
    StageCompleteAnalytics* analytics = nullptr;
    // Kept in double and narrowed only when the transform is set, so rounding does not build up
    // over the frames.
    double x = 0.0;
};

TEST(GameAnalyticsTest, LevelEndReportsWholeSecondsAndMetresOfTheAttemptWhateverTheFrameRate)
{
    struct Case
    {
        int fps;
        double speed;
        double seconds;
        std::int32_t reportedSeconds;
        std::int32_t reportedMetres;
    };
    // 59.9 s at 1 m/s must read 59 in both slots, so fractions are cut off, not rounded. The exact
    // cases must still reach their full value: 300 frames of a third of a metre have to read 100,
    // not 99, although such a step has no exact binary form.
    for (const Case& c : {Case{30, 10.0, 10.0, 10, 100}, Case{60, 10.0, 10.0, 10, 100}, Case{60, 1.0, 59.9, 59, 59},
                          Case{30, 25.0, 4.0, 4, 100}})
    {
        SCOPED_TRACE(testing::Message() << c.fps << " fps, " << c.seconds << " s");
        CustomisationRig rig;
        MeasuredStage stage(rig);
        SetPair(2, 3);
        rig.Services().Step();
        GameplayEvents::SendGameStartedEvent();
        stage.Drive(c.speed, c.seconds, c.fps);
        SetPair(2, 4);  // the run loop moves on before the analytics are told
        stage.analytics->StageComplete(Status::stage_complete);

        const std::vector<Dynamic::Table> ends = rig.Logged(StageCompleteAnalytics::EVENT_NAME);
        ASSERT_EQ(ends.size(), 1u);
        EXPECT_EQ(CustomisationRig::Int(ends[0], "generic_int_0"), 2);
        EXPECT_EQ(CustomisationRig::Int(ends[0], "generic_int_1"), 3) << "the stage at the start";
        EXPECT_EQ(CustomisationRig::Int(ends[0], "generic_int_2"), c.reportedSeconds);
        EXPECT_EQ(CustomisationRig::Int(ends[0], "generic_int_3"), c.reportedMetres);
        EXPECT_EQ(CustomisationRig::Text(ends[0], "generic_string_0"), "stage_complete");
    }
}

TEST(GameAnalyticsTest, AFlipAndRecoveryStayInOneEventThatCountsTheRespawnJump)
{
    CustomisationRig rig;
    MeasuredStage stage(rig);
    rig.Services().Step();
    GameplayEvents::SendGameStartedEvent();
    stage.Drive(10.0, 2.0, 60);
    GameplayEvents::SendTruckFlippedEvent();
    stage.Jump(-5.0);
    // This frame lets the component see the truck at its new place before the recovery is
    // announced.
    rig.Services().Step();
    GameplayEvents::SendRecoveredVehicleEvent();
    stage.Drive(10.0, 1.0, 60);
    stage.analytics->StageComplete(Status::stage_complete);
    // The attempt was closed by the call before, so this one is ignored and the first status
    // stands.
    stage.analytics->StageComplete(Status::crash);

    const std::vector<Dynamic::Table> ends = rig.Logged(StageCompleteAnalytics::EVENT_NAME);
    ASSERT_EQ(ends.size(), 1u) << "a second end of the same attempt sends nothing";
    EXPECT_EQ(CustomisationRig::Text(ends[0], "generic_string_0"), "stage_complete");
    // 20 m before the flip, 5 m for the jump and 10 m after it. The backward jump adds its length:
    // the truck ends only 25 m from its start, yet 35 is reported.
    EXPECT_EQ(CustomisationRig::Int(ends[0], "generic_int_3"), 35);

    // The next attempt opens its own event.
    GameplayEvents::SendGameStartedEvent();
    stage.analytics->StageComplete(Status::no_fuel);
    ASSERT_EQ(rig.Logged(StageCompleteAnalytics::EVENT_NAME).size(), 2u);
    // No frame ran in the second attempt, so its distance is 0. Neither the 35 m of the first nor
    // the truck's position of 25 leaks into it.
    EXPECT_EQ(CustomisationRig::Int(rig.Logged(StageCompleteAnalytics::EVENT_NAME)[1], "generic_int_3"), 0);
}

// These words are logged as they stand in the level-end event, so renaming one changes the data
// that is sent.
TEST(GameAnalyticsTest, StatusNames)
{
    EXPECT_STREQ(StageCompleteAnalytics::StatusName(Status::stage_complete), "stage_complete");
    EXPECT_STREQ(StageCompleteAnalytics::StatusName(Status::level_complete), "level_complete");
    EXPECT_STREQ(StageCompleteAnalytics::StatusName(Status::no_fuel), "no_fuel");
    EXPECT_STREQ(StageCompleteAnalytics::StatusName(Status::crash), "crash");
}

TEST(GameAnalyticsTest, LevelStartJoinsTheEquippedIdsOfEachCategory)
{
    CustomisationRig rig;
    Platform::SceneObject::Create("LevelStart")->AddComponent<LevelStartAnalytics>();
    SetPair(1, 2);
    // Sent before rig.Start creates the customisation manager. The event still has to go out, just
    // without item ids.
    GameplayEvents::SendRestartGameEvent();
    ObjectCustomisationManager& manager = rig.Start(CATALOGUE);
    manager.TryEquip(manager.FindItem("a"));
    manager.TryEquip(manager.FindItem("b"));
    GameplayEvents::SendRestartGameEvent();

    const std::vector<Dynamic::Table> starts = rig.Logged(LevelStartAnalytics::EVENT_NAME);
    ASSERT_EQ(starts.size(), 2u);
    for (const char* slot : {"generic_string_0", "generic_string_1", "generic_string_2"})
    {
        EXPECT_EQ(CustomisationRig::Text(starts[0], slot), "") << "without a manager: " << slot;
    }
    EXPECT_EQ(CustomisationRig::Int(starts[1], "generic_int_0"), 1);
    EXPECT_EQ(CustomisationRig::Int(starts[1], "generic_int_1"), 2);
    EXPECT_EQ(CustomisationRig::Text(starts[1], "generic_string_0"), "body_a");
    EXPECT_EQ(CustomisationRig::Text(starts[1], "generic_string_1"), "colour_a");
    // Both accessories are worn at once, and their ids are joined with an underscore in the order
    // they were equipped.
    EXPECT_EQ(CustomisationRig::Text(starts[1], "generic_string_2"), "a_b");
}

TEST(GameAnalyticsTest, ItemUnlockedNamesTheCategoryAndTheWayOfEachUnlock)
{
    CustomisationRig rig;
    ObjectCustomisationManager& manager = rig.Start(CATALOGUE);
    // The handler has to exist before CosmeticUnlocked is sent below, since it is what turns that
    // signal into an unlock.
    Platform::SceneObject::Create("Handler")->AddComponent<ProjectObjectCustomisationHandler>();
    // Both items cost 300, so the logged way must come from the unlock type passed in, not from
    // the price.
    manager.ItemPurchased(manager.FindItem("colour_b"), UnlockType::CURRENCY);
    manager.ItemPurchased(manager.FindItem("colour_video"), UnlockType::REWARD);
    QVGameplay::UnlockManager::CosmeticUnlocked.Send("b");

    struct Row
    {
        const char* id;
        const char* category;
        const char* type;
    };
    // Compared index by index, so the order counts. The two default items come first although the
    // test never unlocks them itself, and they are logged as "progression", like the item unlocked
    // by signal.
    const std::vector<Row> expected = {{"body_a", "bodies", "progression"},
                                       {"colour_a", "colours", "progression"},
                                       {"colour_b", "colours", "currency"},
                                       {"colour_video", "colours", "reward"},
                                       {"b", "accessories", "progression"}};
    const std::vector<Dynamic::Table> unlocks = rig.Logged(ItemUnlockedAnalytics::EVENT_NAME);
    ASSERT_EQ(unlocks.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
    {
        SCOPED_TRACE(expected[i].id);
        EXPECT_EQ(CustomisationRig::Text(unlocks[i], "generic_string_0"), expected[i].id);
        EXPECT_EQ(CustomisationRig::Text(unlocks[i], "generic_string_1"), expected[i].category);
        EXPECT_EQ(CustomisationRig::Text(unlocks[i], "generic_string_2"), expected[i].type);
        // The slot must be missing altogether; a logged 0 would fail here.
        EXPECT_EQ(unlocks[i].Find("generic_int_0"), nullptr);
    }
}

TEST(GameAnalyticsTest, AnOfferReportsAcceptAfterAPressDeclineOtherwiseAndNothingBeforeItsFirstFrame)
{
    struct Case
    {
        const char* name;
        bool press;
        // Without a frame the offer was never really shown, so its removal must not count as a
        // decline.
        bool runs;             // a frame passes before the holder goes
        const char* response;  // null: nothing sent
    };
    for (const Case& c : {Case{"pressed", true, true, "accept"}, Case{"ignored", false, true, "decline"},
                          Case{"gone at once", false, false, nullptr}})
    {
        SCOPED_TRACE(c.name);
        CustomisationRig rig;
        SetPair(4, 1);
        Platform::SceneObject* holder = Platform::SceneObject::Create("Offer");
        auto* button = holder->AddComponent<Platform::Button>();
        auto* offer = holder->AddComponent<InGameRVOfferedAnalytics>();
        offer->SetOfferReward("refill");
        if (c.runs)
        {
            rig.Services().Step();
        }
        if (c.press)
        {
            button->OnClick().Send();
            // A second press must not add a second event: the log is still expected to hold
            // exactly one.
            button->OnClick().Send();
        }
        // The event is sent when the holder goes, so the log can only be read after this.
        Platform::DestroyNow(holder);

        const std::vector<Dynamic::Table> offers = rig.Logged(InGameRVOfferedAnalytics::EVENT_NAME);
        ASSERT_EQ(offers.size(), c.response != nullptr ? 1u : 0u);
        if (c.response != nullptr)
        {
            EXPECT_EQ(CustomisationRig::Int(offers[0], "generic_int_0"), 4);
            EXPECT_EQ(CustomisationRig::Int(offers[0], "generic_int_1"), 1);
            EXPECT_EQ(CustomisationRig::Text(offers[0], "generic_string_0"), "refill");
            EXPECT_EQ(CustomisationRig::Text(offers[0], "generic_string_1"), c.response);
        }
    }
}

TEST(GameAnalyticsTest, AProgressRewardPopUpSendsTheLastInteractionWithTheStoredPercentage)
{
    struct Case
    {
        const char* name;
        bool unlocked;
        bool pressAfterFill;
        float storedPercent;
        const char* interaction;
        std::int32_t percent;
    };
    // The interaction follows from two facts: whether the fill ended unlocked and whether the
    // button was pressed afterwards. Unlocked and pressed gives "unlocked", unlocked and left
    // gives "declined", and still locked gives "not_available". The percentage is cut to a whole
    // number, so 2.9 is logged as 2.
    for (const Case& c : {Case{"reached and taken", true, true, 100.0f, "unlocked", 100},
                          Case{"reached and left", true, false, 100.0f, "declined", 100},
                          Case{"still locked", false, false, 2.9f, "not_available", 2}})
    {
        SCOPED_TRACE(c.name);
        CustomisationRig rig;
        SetPair(0, 4);
        // Stored before the pop-up exists. The logged percentage comes from this value, as the
        // fill event below carries only the id and the unlocked flag.
        ProgressRewardManager::Instance()->SetNewProgressForClientID("reward", c.storedPercent);
        Platform::SceneObject* popUp = Platform::SceneObject::Create("PopUp");
        auto* button = popUp->AddComponent<Platform::Button>();
        popUp->AddComponent<ProgressRewardAnalytics>();
        rig.Services().Step();
        // Has to come before the press. The end of the fill settles whether there is a reward to
        // take, and the press then turns "declined" into "unlocked".
        ProgressRewardManager::SendItemFillEndedEvent("reward", c.unlocked);
        if (c.pressAfterFill)
        {
            button->OnClick().Send();
        }
        EXPECT_TRUE(rig.Logged(ProgressRewardAnalytics::EVENT_NAME).empty()) << "sent only when the pop-up goes";
        Platform::DestroyNow(popUp);

        const std::vector<Dynamic::Table> sent = rig.Logged(ProgressRewardAnalytics::EVENT_NAME);
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(CustomisationRig::Int(sent[0], "generic_int_0"), 0);
        EXPECT_EQ(CustomisationRig::Int(sent[0], "generic_int_1"), 4);
        EXPECT_EQ(CustomisationRig::Int(sent[0], "generic_int_2"), c.percent);
        EXPECT_EQ(CustomisationRig::Text(sent[0], "generic_string_0"), c.interaction);
    }
}

}
