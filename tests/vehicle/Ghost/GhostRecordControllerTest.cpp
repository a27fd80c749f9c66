/*
 * Exercises the ghost, a copy of the truck left where the furthest attempt ended. A rig loads a
 * stage and starts an attempt, and the tests place the truck along the spline, record, then read
 * the saved distance, pose and cosmetics back from storage. From there they follow the copy: shown
 * after a restart, faded when the truck comes near, moved out of the way by a completed stage. The
 * tests work on saved state, so the order of recording, changing cosmetics and restarting matters.
 */
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/Quorvin.h"
#include "game/Customisation/ObjectCustomisationManager.h"
#include "game/SaveData/BucketGameplay.h"
#include "platform/engine/SceneObject.h"
#include "tests/game/Flow/GameManagerRig.h"
#include "vehicle/Ghost/GhostCosmetics.h"
#include "vehicle/Ghost/GhostRecordController.h"

namespace
{

using GameManagerTest::MainSceneRig;
using Ghost = GhostRecordController;

// The default of -1 tells a missing record from the 0 that a completed stage stores.
float StoredDistance()
{
    return Quorvin::GetFloat(BucketGameplay::GHOST_RECORD, -1.0f, Ghost::FURTHEST_SPLINE_DIST_SUB_KEY);
}

// A driving attempt at a stage past the first-time one, the marker shown when `ghostEnabled`.
class GhostRig
{
public:
    explicit GhostRig(bool ghostEnabled = true) : rig({.level = 0, .stage = 1})
    {
        rig.LoadToStartScreen();
        // Set before the start event, so the attempt begins with the flag in place.
        MainSceneRig::GameBlock().ghostEnabled = ghostEnabled;
        MainSceneRig::GameBlock().lastChanceSettings->displayAfterPercentageDistance = 0;
        GameplayEvents::SendGameStartedEvent();
    }

    Ghost& Controller() { return *rig.Run().GetComponentInChildren<Ghost>(true); }
    float Transparency() { return Controller().m_material->GetFloat(Ghost::MATERIAL_TRANSPARENCY_NAME); }
    // Takes a fraction of the spline's length, 0 to 1. The frame stepped afterwards lets the game
    // see the new place.
    void DriveTo(float relative)
    {
        rig.Truck().PlaceAt(relative);
        rig.Step();
    }
    // Two items of one single-equip category, the first worn.
    std::vector<std::shared_ptr<const ObjectCustomisationItemData>> TwoBodies()
    {
        ObjectCustomisationManager* manager = ObjectCustomisationManager::Instance();
        auto bodies = manager->GetDataForCategory(ObjectCustomisationCategory::BODIES);
        EXPECT_GE(bodies.size(), 2u);
        bodies.resize(2);
        manager->TryEquip(bodies[0]);
        return bodies;
    }

    MainSceneRig rig;
};

TEST(GhostRecordControllerTest, FlipsAndFuelEndsRecordOnlyAtOrPastTheStoredDistance)
{
    GhostRig ghost;
    const auto bodies = ghost.TwoBodies();
    ghost.DriveTo(0.5f);
    const float furthest = ghost.rig.Truck().DistanceAlongSpline();
    const glm::vec3 where = ghost.rig.Truck().Owner().GetTransform().Position();
    ghost.rig.Run().TruckFlipped(&ghost.rig.Truck().Owner());
    EXPECT_FLOAT_EQ(StoredDistance(), furthest);
    EXPECT_EQ(Ghost::GetVec3(BucketGameplay::GHOST_RECORD, Ghost::POS_SUB_KEY), where);
    ASSERT_NE(ghost.Controller().SpawnedVehicle(), nullptr) << "made at the first record";
    EXPECT_EQ(ghost.Controller().SpawnedVehicle()->Name(), Ghost::SPAWN_NAME);

    // The out-of-fuel end records through the same door; the worn body tells which calls wrote.
    ObjectCustomisationManager::Instance()->TryEquip(bodies[1]);
    // The cases run from near to far because a record moves the stored distance. The short one has
    // to come while the distance is still the one from the flip.
    struct Case
    {
        const char* name;
        float relative;
        bool records;
    };
    for (const Case& c :
         {Case{"short of the record", 0.3f, false}, Case{"level with it", 0.5f, true}, Case{"past it", 0.7f, true}})
    {
        SCOPED_TRACE(c.name);
        // Emptied before each call, so finding the second body afterwards proves that this call
        // wrote. The distance alone cannot show it for the level case, where old and new values
        // are equal.
        Quorvin::SetList<GhostCosmeticRecord>(BucketGameplay::GHOST_COSMETICS, {});
        ghost.DriveTo(c.relative);
        ghost.rig.Run().RecordGhost();
        EXPECT_EQ(GhostCosmetics::IsEquipped(GhostCosmetics::RecordedCosmetics(), bodies[1]->clientID), c.records);
        EXPECT_FLOAT_EQ(StoredDistance(), c.records ? ghost.rig.Truck().DistanceAlongSpline() : furthest);
    }
}

TEST(GhostRecordControllerTest, ARestartShowsTheCopyWhereItStoodInTheCosmeticsWornThenAndFadesItNearby)
{
    GhostRig ghost;
    const auto bodies = ghost.TwoBodies();
    ghost.DriveTo(0.6f);
    const float furthest = ghost.rig.Truck().DistanceAlongSpline();
    const glm::vec3 where = ghost.rig.Truck().Owner().GetTransform().Position();
    ghost.rig.Run().RecordGhost();
    // Changed after recording, so the copy must still wear the first body and not the one the
    // truck wears now.
    ObjectCustomisationManager::Instance()->TryEquip(bodies[1]);

    // The restart takes several frames. Counting first makes the wait end on the new event and not
    // on an earlier one.
    const int restarts = ghost.rig.Events().restartedGame;
    ghost.rig.Run().RestartLevel();
    ASSERT_TRUE(
        ghost.rig.StepUntil([&] { return ghost.rig.Events().restartedGame > restarts; }, GameManagerTest::LOAD_FRAMES));
    Ghost& controller = ghost.Controller();
    const Platform::SceneObject* copy = controller.SpawnedVehicle();
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->IsActiveInHierarchy());
    const glm::vec3 shownAt = copy->GetTransform().Position();
    EXPECT_NEAR(shownAt.x, where.x, 1e-3f);
    EXPECT_NEAR(shownAt.y, where.y, 1e-3f);
    EXPECT_NEAR(shownAt.z, where.z, 1e-3f);
    EXPECT_FLOAT_EQ(controller.LastFurthestSplineDist(), furthest);
    EXPECT_FLOAT_EQ(ghost.Transparency(), Ghost::DEFAULT_MAT_ALPHA);
    const GhostCosmetics* cosmetics = copy->GetComponentInChildren<GhostCosmetics>(true);
    ASSERT_NE(cosmetics, nullptr);
    for (const auto& ref : cosmetics->m_cosmetics)
    {
        const GhostCosmeticItem* item = ref.Get();
        ASSERT_NE(item, nullptr);
        // Exactly the recorded body is switched on; every other item the copy carries must be off.
        EXPECT_EQ(item->Owner().IsActiveSelf(), item->data()->clientID == bodies[0]->clientID)
            << item->data()->clientID;
    }

    // Beyond 6 short of the record nothing fades; inside it the fade takes 0.5 s plus its last frame.
    GameplayEvents::SendGameStartedEvent();
    // The furthest point was at 0.6, so this recovers the full length and lets distances be turned
    // into fractions. With a record at 60 the length is 100, and the two drives go to 0.53, 7
    // short, and 0.545, 5.5 short.
    const float length = furthest / 0.6f;
    ghost.DriveTo((furthest - Ghost::HIDE_DIST - 1.0f) / length);
    EXPECT_FALSE(controller.IsHiding());
    ghost.DriveTo((furthest - Ghost::HIDE_DIST + 0.5f) / length);
    EXPECT_TRUE(controller.IsHiding());
    float previous = Ghost::DEFAULT_MAT_ALPHA;
    const int fadeFrames = static_cast<int>(Ghost::HIDE_TRANSITION_DURATION / GameManagerTest::FRAME_SECONDS);
    // Stops two frames early so that the copy is still faintly visible at the check below. With
    // frames of 0.02 s the fade takes 25, of which 23 are checked here; the 4 stepped later carry
    // it past the end.
    for (int frame = 0; frame < fadeFrames - 2; ++frame)
    {
        ghost.rig.Step();
        EXPECT_LT(ghost.Transparency(), previous) << frame;
        previous = ghost.Transparency();
    }
    EXPECT_GT(ghost.Transparency(), 0.0f);
    ghost.rig.Step(4);
    EXPECT_FLOAT_EQ(ghost.Transparency(), 0.0f);
    EXPECT_TRUE(copy->IsActiveInHierarchy()) << "invisible, not switched off";
}

TEST(GhostRecordControllerTest, ACompletedStageLeavesTheCopyHighUpAndTheFirstPollFadesIt)
{
    GhostRig ghost;
    ghost.DriveTo(0.4f);
    ghost.rig.Run().RecordGhost();
    // The end of the spline, which completes the stage within a few frames.
    ghost.rig.Truck().PlaceAt(1.0f);
    ASSERT_TRUE(ghost.rig.StepUntil([&] { return ghost.rig.Events().stageComplete > 0; }, 10));
    // Completing the stage overwrites the record from 0.4 with a cleared one: distance 0, no
    // rotation and a position far above the track.
    EXPECT_FLOAT_EQ(StoredDistance(), 0.0f);
    EXPECT_EQ(Ghost::GetVec3(BucketGameplay::GHOST_RECORD, Ghost::POS_SUB_KEY),
              glm::vec3(0.0f, Ghost::CLEAR_POS, 0.0f));
    EXPECT_EQ(Ghost::GetVec3(BucketGameplay::GHOST_RECORD, Ghost::ROT_SUB_KEY), glm::vec3(0.0f));

    Ghost& controller = ghost.Controller();
    controller.Show();
    ASSERT_NE(controller.SpawnedVehicle(), nullptr);
    EXPECT_FLOAT_EQ(controller.SpawnedVehicle()->GetTransform().Position().y, Ghost::CLEAR_POS);
    EXPECT_FALSE(controller.IsHiding());
    // The record is now 0, so even a truck at distance 0 is within HIDE_DIST of it and the fade
    // starts at once.
    controller.PollVehicleDistance(0.0f);
    EXPECT_TRUE(controller.IsHiding());
}

TEST(GhostRecordControllerTest, WithoutTheFlagOrItsBlockShowOnlyFadesAnExistingCopy)
{
    for (const bool dropBlock : {false, true})
    {
        SCOPED_TRACE(dropBlock ? "block missing" : "flag off");
        GhostRig ghost(false);
        Ghost& controller = ghost.Controller();
        if (dropBlock)
        {
            // Dropped only after the rig has loaded and started, since its constructor writes to
            // the settings.
            Quorvin::GetGameSettings()->gorsedaleSettings = nullptr;
        }
        ghost.DriveTo(0.5f);
        ghost.rig.Run().RecordGhost();
        EXPECT_GT(StoredDistance(), 0.0f) << "recording ignores the flag";
        ASSERT_NE(controller.SpawnedVehicle(), nullptr);
        // With the marker disabled, Show does not bring the copy back but starts the same fade as
        // driving near it.
        controller.Show();
        EXPECT_TRUE(controller.IsHiding());
        // Longer than the 0.5 s fade: 40 frames of 0.02 s would be 0.8 s.
        ghost.rig.Step(40);
        EXPECT_FLOAT_EQ(ghost.Transparency(), 0.0f);
    }
}

}
