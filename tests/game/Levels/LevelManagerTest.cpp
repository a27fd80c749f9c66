/*
 * Plays LevelManager through loaded scenes and checks which levels it lists, which stage scenes
 * are in at a given moment and which events it raises. The usual path is to start the rig with a
 * saved level and stage, load the main scene, let the back end's order arrive, load the level and
 * step frames. Loads finish over several frames, so the checks follow StepUntil or a number of
 * stepped frames. The rig's driving flag and stageProgress act as the run, GameProgressManager
 * holds the saved level and stage, and EventLog keeps the events in order.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/Levels/LevelTestRig.h"

namespace
{

using namespace LevelTest;
using Strings = std::vector<std::string>;

// Hits and ordering record of a level answer: each (object id, client id, base fuel) in `hits`, the
// order naming the object ids of `order`.
std::string LevelAnswer(const std::vector<std::tuple<std::string, std::string, float>>& hits, const Strings& order)
{
    // The hits, their ids and the ordered ids are built as separate strings and joined at the end.
    // Ids are pasted between quotes without escaping, so they must not hold quotes or backslashes.
    std::string text = R"({"hits": {)";
    std::string ids;
    for (std::size_t i = 0; i < hits.size(); ++i)
    {
        const auto& [object, client, fuel] = hits[i];
        // std::to_string writes 30.0f as 30.000000, which JSON accepts as a number.
        text += (i > 0 ? ", " : "") + std::string("\"") + object + R"(": {"object_id": ")" + object +
                R"(", "object_type": "gorsedale_level", "client_id": ")" + client + R"(", "base_fuel": )" +
                std::to_string(fuel) + "}";
        ids += (i > 0 ? ", " : "") + std::string("\"") + object + "\"";
    }
    std::string ordered;
    for (std::size_t i = 0; i < order.size(); ++i)
    {
        ordered += (i > 0 ? ", " : "") + std::string("\"") + order[i] + "\"";
    }
    // The answer's own "order" lists the hits as given; the order of play is in the helper
    // object's ordered_level_ids. The closing braces end the helper, helper_objects and the
    // answer.
    text += "}, \"order\": [" + ids + R"(], "helper_objects": {"o": {"object_id": "o", "object_type": "level_order",)" +
            R"( "ordered_level_ids": [)" + ordered + "]}}}";
    return text;
}

TEST(LevelManagerTest, TheBackEndsOrderKeepsOnlyTheLocalLevelsWithTheBackEndsRecords)
{
    // Local A, B, C are "1", "2", "3"; the back-end orders C, X, A.
    LevelRig rig;
    rig.Start();
    // The answer is set up before the main scene loads, so it is ready when the request comes.
    rig.AnswerLevelsNext(LevelAnswer({{"c", "3", 30.0f}, {"x", "X", 31.0f}, {"a", "1", 32.0f}}, {"c", "x", "a"}));
    rig.LoadMain();
    LevelManager* manager = LevelRig::Manager();
    // Until the answer is handled, the local list is in use.
    EXPECT_EQ(LevelRig::ClientIds(manager->levelsList()), (Strings{"1", "2", "3"}));
    EXPECT_FALSE(manager->LevelsFromBackEnd());

    ASSERT_TRUE(rig.StepUntil([&] { return manager->LevelsFromBackEnd(); }));
    // "X" has no local level and "2" is not in the order, so both drop out, and the remaining two
    // keep the back end's order.
    EXPECT_EQ(LevelRig::ClientIds(manager->levelsList()), (Strings{"3", "1"}));
    EXPECT_FLOAT_EQ(manager->levelsList().front()->baseFuel, 30.0f);
    EXPECT_EQ(manager->CurrentLevel()->clientID, "3");
    EXPECT_EQ(manager->NextLevel()->clientID, "1");
    // Indices refer to the new list, where "1" has moved from 0 to 1; a level that dropped out
    // gives -1, or null when asked for by id.
    EXPECT_EQ(manager->TryGetLevelIdx("1"), 1);
    EXPECT_EQ(manager->TryGetLevelIdx("2"), -1);
    EXPECT_EQ(manager->TryGetLevelFromId("2"), nullptr);
    // The themes follow the client ids, whatever the list's order.
    EXPECT_EQ(manager->CurrentLevelTheme()->name, "Theme3");
    EXPECT_EQ(manager->NextUnlockedTheme()->name, "Theme1");
}

TEST(LevelManagerTest, AFailedAnswerKeepsTheLocalList)
{
    LevelRig rig;
    rig.Start();
    rig.AnswerLevelsNext({}, 500);
    rig.LoadMain();
    ASSERT_TRUE(rig.StepUntil([&] { return rig.Backend().RequestCount("GET", "gorsedale/levels") > 0; }));
    // The wait above ends once the request is counted. This extra second lets the failed answer be
    // handled; without it the checks could pass before it had any effect.
    rig.StepFor(1.0);
    LevelManager* manager = LevelRig::Manager();
    EXPECT_FALSE(manager->LevelsFromBackEnd());
    EXPECT_EQ(LevelRig::ClientIds(manager->levelsList()), (Strings{"1", "2", "3"}));
    EXPECT_FLOAT_EQ(manager->CurrentLevel()->baseFuel, 20.0f);
}

TEST(LevelManagerTest, AnOrderNamingNoLocalLevelPlaysTheLocalList)
{
    LevelRig rig;
    rig.Start();
    rig.AnswerLevelsNext(LevelAnswer({{"x", "X", 30.0f}}, {"x"}));
    rig.LoadMainWithBackEndOrder();
    LevelManager* manager = LevelRig::Manager();
    // The one level named is not a local one, so the filtered list is left with nothing.
    ASSERT_TRUE(manager->levelsList().empty());
    // No modulo by an empty list: the queries answer from the local levels.
    ASSERT_NE(manager->CurrentLevel(), nullptr);
    EXPECT_EQ(manager->CurrentLevel()->clientID, "1");
    EXPECT_EQ(manager->NextLevel()->clientID, "2");

    rig.LoadLevel();
    EXPECT_EQ(LevelRig::CurrentStageScene(), StageScene("1", 1));
    // The first stage scene to load refilled the list from local data.
    EXPECT_EQ(LevelRig::ClientIds(manager->levelsList()), (Strings{"1", "2", "3"}));
    EXPECT_FALSE(manager->LevelsFromBackEnd());
}

TEST(LevelManagerTest, ASavedLevelPastTheListWrapsAround)
{
    LevelRig rig;
    // Three levels are listed, so the saved 7 becomes 7 % 3 = 1, the second entry, "2".
    rig.Start(DefaultLevels(), 7);
    rig.LoadMainWithBackEndOrder();
    rig.LoadLevel();
    EXPECT_EQ(LevelRig::Manager()->CurrentLevel()->clientID, "2");
    EXPECT_EQ(LevelRig::LoadedStageScenes(), (Strings{StageScene("2", 1), StageScene("2", 2)}));
    // The lighting scene is the active one, not the stage's.
    EXPECT_EQ(Platform::SceneManager::GetActiveScene().Name(), LightingScene("2"));
}

TEST(LevelManagerTest, ALevelLoadBringsTheLightingSceneThenTheStageThenPreloadsTheNext)
{
    LevelRig rig;
    rig.Start();
    EventLog log;
    rig.LoadMainWithBackEndOrder();
    LevelManager* manager = LevelRig::Manager();
    Platform::SceneObject* controllers = nullptr;
    // Looks through the root objects of both scenes, since the controllers may be in either, and
    // finds them although they are inactive.
    for (Platform::Scene scene : {Platform::SceneManager::KeptScene(), Platform::SceneManager::GetSceneByName("Main")})
    {
        for (Platform::SceneObject* root : scene.RootObjects())
        {
            controllers = root->Name() == LevelRig::CONTROLLERS ? root : controllers;
        }
    }
    ASSERT_NE(controllers, nullptr);
    EXPECT_FALSE(controllers->IsActiveSelf());
    EXPECT_TRUE(LevelManager::IsFTUEStage());
    EXPECT_EQ(LevelManager::CurrentStageData(), nullptr);

    // Called on the manager so that the time during the load can be observed: IsLoadingLevel is
    // true straight after the call and turns false in a later frame.
    manager->LoadLevel();
    EXPECT_TRUE(manager->IsLoadingLevel());
    ASSERT_TRUE(rig.StepUntil([&] { return !manager->IsLoadingLevel(); }));
    // The current stage is in when the load ends; its successor is still on its way.
    EXPECT_EQ(LevelRig::LoadedStageScenes(), (Strings{StageScene("1", 1)}));
    EXPECT_EQ(log.events, (Strings{"UpdateSceneLights", "LevelGenerated"}));
    EXPECT_TRUE(controllers->IsActiveSelf());
    EXPECT_EQ(Platform::SceneManager::GetActiveScene().Name(), LightingScene("1"));
    ASSERT_NE(LevelManager::LevelStage(), nullptr);
    EXPECT_EQ(LevelManager::LevelStage()->Owner().Name(), StageScene("1", 1) + "Root");
    EXPECT_EQ(manager->StageCount(), 5);

    // Ten more frames give the preload of the second stage time to finish.
    rig.StepFrames(10);
    EXPECT_EQ(LevelRig::LoadedStageScenes(), (Strings{StageScene("1", 1), StageScene("1", 2)}));
    // The background preload raised nothing.
    EXPECT_EQ(log.Count("LevelGenerated"), 1);
}

TEST(LevelManagerTest, ResumingAStageLoadsItAndItsSuccessorAndUnloadsNothing)
{
    LevelRig rig;
    // The last argument is the saved stage. It counts from zero, so 2 means the third stage scene.
    rig.Start(DefaultLevels(), 0, 2);
    rig.LoadMainWithBackEndOrder();
    Strings loaded;
    Strings unloaded;
    // Connected after the main scene is in, so the list records just the scenes that the level
    // brings.
    const Platform::EventConnection onLoad = Platform::SceneManager::SceneLoaded().Connect(
        [&](Platform::Scene scene, Platform::LoadSceneMode) { loaded.push_back(scene.Name()); });
    const Platform::EventConnection onUnload = Platform::SceneManager::SceneUnloaded().Connect(
        [&](Platform::Scene scene) { unloaded.push_back(scene.Name()); });
    rig.LoadLevel();
    rig.stageProgress = 0.5f;
    rig.StepFrames(20);
    // The order is lighting, the saved stage, then its successor. Stages 1 and 2 are never loaded,
    // which leaves nothing behind the player to unload.
    EXPECT_EQ(loaded, (Strings{LightingScene("1"), StageScene("1", 3), StageScene("1", 4)}));
    EXPECT_TRUE(unloaded.empty());
    EXPECT_FALSE(LevelManager::IsFTUEStage());
}

TEST(LevelManagerTest, ACompletedStageKeepsThePreviousSceneUntilATenthOfTheNextIsDriven)
{
    LevelRig rig;
    rig.Start();
    EventLog log;
    rig.LoadMainWithBackEndOrder();
    rig.LoadLevel();
    // Drops the events of the load, so that the next check sees just those of the stage's end.
    log.events.clear();

    rig.DriveStageToEnd();
    EXPECT_EQ(log.events, (Strings{"EndOfLevelReached", "StageComplete"}));
    EXPECT_EQ(QVGameplay::GameProgressManager::CurrentStage(), 1);
    rig.StepFrames(10);
    // Stage 2 was loaded already: no new level generated; stage 3 comes in behind it.
    EXPECT_EQ(log.Count("LevelGenerated"), 0);
    EXPECT_EQ(LevelRig::CurrentStageScene(), StageScene("1", 2));
    EXPECT_EQ(LevelRig::LoadedStageScenes(), (Strings{StageScene("1", 1), StageScene("1", 2), StageScene("1", 3)}));

    rig.driving = true;
    // Just below the limit, the previous scene has to survive 30 frames. The limit itself counts
    // as reached: at 0.1 the scene is gone within three.
    rig.stageProgress = 0.099f;
    rig.StepFrames(30);
    EXPECT_EQ(LevelRig::LoadedStageScenes().front(), StageScene("1", 1));
    rig.stageProgress = 0.1f;
    rig.StepFrames(3);
    EXPECT_EQ(LevelRig::LoadedStageScenes(), (Strings{StageScene("1", 2), StageScene("1", 3)}));
}

TEST(LevelManagerTest, AStageCompletesOnlyWhileDrivingAndOnceARun)
{
    LevelRig rig;
    rig.Start();
    EventLog log;
    rig.LoadMainWithBackEndOrder();
    rig.LoadLevel();
    log.events.clear();

    // Nobody is driving yet, so the call raises no event and leaves the saved stage at 0.
    LevelRig::Manager()->CompleteStage();
    EXPECT_TRUE(log.events.empty());
    EXPECT_EQ(QVGameplay::GameProgressManager::CurrentStage(), 0);

    // The run loop and the finish trigger both report the end; the run loop stops driving at the first.
    const Platform::EventConnection endRun = GameplayEvents::StageComplete.Connect([&] { rig.driving = false; });
    rig.driving = true;
    // The first call raises StageComplete, whose handler clears the driving flag, so the second
    // call finds nobody driving and does nothing. If both counted, the saved stage would be 2.
    LevelRig::Manager()->CompleteStage();
    LevelRig::Manager()->CompleteStage();
    EXPECT_EQ(log.events, (Strings{"EndOfLevelReached", "StageComplete"}));
    EXPECT_EQ(QVGameplay::GameProgressManager::CurrentStage(), 1);
}

TEST(LevelManagerTest, ALevelDrivenThroughHoldsAtMostThreeStagesAndStaysOnItsLastUntilTheNextLoads)
{
    LevelRig rig;
    rig.Start();
    EventLog log;
    rig.LoadMainWithBackEndOrder();
    rig.LoadLevel();
    // Steps one frame at a time, so a peak lasting a single frame is caught as well. A failed
    // ASSERT returns from the lambda alone, and the test carries on after the call.
    const auto checkFrames = [&](int frames) {
        for (int i = 0; i < frames; ++i)
        {
            rig.StepFrames(1);
            ASSERT_LE(LevelRig::LoadedStageScenes().size(), 3u);
            ASSERT_EQ(Platform::SceneManager::GetActiveScene().Name(), LightingScene("1"));
        }
    };
    std::size_t most = 0;
    // Four stage ends lead from the first stage to the fifth and last.
    for (int stage = 0; stage < 4; ++stage)
    {
        rig.DriveStageToEnd();
        checkFrames(8);
        // Measured before the next stage is driven, while the finished stage, the current one and
        // the preloaded one are all in.
        most = std::max(most, LevelRig::LoadedStageScenes().size());
        rig.driving = true;
        // Past the tenth at which the previous stage is dropped, so it makes room before the next
        // stage comes in.
        rig.stageProgress = 0.3f;
        checkFrames(8);
    }
    // Shows that the limit of three is really reached and not merely respected.
    EXPECT_EQ(most, 3u);
    EXPECT_EQ(LevelRig::CurrentStageScene(), StageScene("1", 5));
    log.events.clear();

    rig.DriveStageToEnd();
    // The last stage's end raises LevelComplete in place of StageComplete, and the saved pair goes
    // from level 0, stage 4 to level 1, stage 0.
    EXPECT_EQ(log.events, (Strings{"EndOfLevelReached", "LevelComplete"}));
    EXPECT_EQ(QVGameplay::GameProgressManager::CurrentLevel(), 1);
    EXPECT_EQ(QVGameplay::GameProgressManager::CurrentStage(), 0);
    rig.StepFrames(10);
    // The saved pair names the next level; the queries stay on the old level's last stage.
    EXPECT_EQ(LevelRig::CurrentStageScene(), StageScene("1", 5));
    ASSERT_NE(LevelManager::LevelStage(), nullptr);
    EXPECT_EQ(LevelManager::LevelStage()->Owner().Name(), StageScene("1", 5) + "Root");
    EXPECT_EQ(LevelRig::Manager()->CurrentLevel()->clientID, "2");

    // Until this call the finished level's scenes stay in, although the saved pair has moved on.
    LevelRig::Manager()->LoadLevel();
    rig.StepFrames(1);
    // The old stage is gone and the new one not in yet: no stage to answer for.
    EXPECT_EQ(LevelManager::CurrentStageData(), nullptr);
    ASSERT_TRUE(rig.StepUntil([] { return !LevelRig::Manager()->IsLoadingLevel(); }));
    rig.StepFrames(10);
    EXPECT_EQ(LevelRig::CurrentStageScene(), StageScene("2", 1));
    EXPECT_EQ(LevelRig::LoadedStageScenes(), (Strings{StageScene("2", 1), StageScene("2", 2)}));
    EXPECT_EQ(Platform::SceneManager::GetActiveScene().Name(), LightingScene("2"));
    // The old lighting scene has to go too; each level brings its own.
    EXPECT_FALSE(Platform::SceneManager::GetSceneByName(LightingScene("1")).IsValid());
}

TEST(LevelManagerTest, ADebugJumpStartsTheLevelWithThatClientIdAtItsFirstStage)
{
    LevelRig rig;
    rig.Start(DefaultLevels(), 0, 3);
    rig.LoadMainWithBackEndOrder();
    rig.LoadLevel();
    rig.driving = true;
    // An unknown id changes nothing: the saved stage stays at 3 and the run goes on.
    LevelRig::Manager()->DebugLoadLevelFromId("unknown");
    EXPECT_EQ(QVGameplay::GameProgressManager::CurrentStage(), 3);
    EXPECT_TRUE(rig.driving);

    LevelRig::Manager()->DebugLoadLevelFromId("3");
    EXPECT_FALSE(rig.driving);
    // Client id "3" is the third entry, index 2, and the stage goes back from 3 to 0.
    EXPECT_EQ(QVGameplay::GameProgressManager::CurrentLevel(), 2);
    EXPECT_EQ(QVGameplay::GameProgressManager::CurrentStage(), 0);
    // No LoadLevel call is made here: the jump itself starts the load, and the frames let it and
    // the preload finish.
    rig.StepFrames(15);
    EXPECT_EQ(LevelRig::LoadedStageScenes(), (Strings{StageScene("3", 1), StageScene("3", 2)}));
    EXPECT_EQ(LevelRig::CurrentStageScene(), StageScene("3", 1));
}

}
