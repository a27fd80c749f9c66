/*
 * Exercises how SceneHandler loads scenarios made of scene pieces, lines their roots up end to
 * start, and unloads them again. The tests build a ScenarioRig, which starts the app, loads a base
 * scene and registers small pieces whose builders create a SceneRoot with known start and end
 * points. A load is requested first and finishes while the app steps, so the tests step before
 * they read root positions, the next anchor or callback counts.
 */
#include "gameplay/Scenes/SceneHandler.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "gameplay/Scenes/SceneRoot.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/SceneObject.h"
#include "support/TestApp.h"

namespace
{

using QVGameplay::SceneHandler;
using QVGameplay::SceneHelper;
using QVGameplay::SceneRoot;

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

// A piece whose root starts at `start` and ends at `end`, continuing along `forward`.
void RegisterPiece(const std::string& name, glm::vec3 start, glm::vec3 end, glm::vec3 forward = {0, 0, 1})
{
    // The builder runs when the scene is loaded, long after this function has returned, so it
    // captures copies; a reference to `name` would dangle by then.
    Platform::SceneManager::RegisterScene(name, [name, start, end, forward](Platform::Scene) {
        auto* root = Platform::SceneObject::Create(name + "Root")->AddComponent<SceneRoot>();
        root->SetStartPoint(start);
        root->SetEndPoint(end);
        root->SetEndPointForward(forward);
    });
}

struct ScenarioRig
{
    TestSupport::TestApp app;
    // Bound after `app` because members initialise in declaration order; swapping the two would
    // ask for the instance before the app exists.
    SceneHandler& handler = *SceneHandler::Instance();

    ScenarioRig()
    {
        Platform::SceneManager::RegisterScene("Base", [](Platform::Scene) {});
        Platform::SceneManager::LoadScene("Base");
        RegisterPiece("Straight", {0, 0, 0}, {0, 0, 10});
        RegisterPiece("Bend", {0, 0, 0}, {0, 0, 10}, {1, 0, 0});
        // Its start lies 2 along z from its own root, so the root has to sit 2 behind the anchor
        // for the start to meet it.
        RegisterPiece("Offset", {0, 0, 2}, {0, 0, 6});
        Platform::SceneManager::RegisterScene("Empty", [](Platform::Scene) {});
    }

    // `at` throws for a bad index, so a root that was never created fails the test instead of
    // reading past the end.
    glm::vec3 RootPosition(const std::string& scenario, std::size_t index)
    {
        return handler.GetAllRootsForScenario(scenario).at(index)->GetTransform().Position();
    }
};

// The start offset counts once per load, not once per piece: the roots sit at z 0 and 10, both
// with x 5, and the next anchor is z 20.
TEST(SceneHandlerTest, PiecesChainEndToStartFromTheStartOffset)
{
    ScenarioRig rig;
    rig.handler.SetSceneStartOffset({5, 0, 0});
    int loaded = 0;
    rig.handler.LoadScenario("road", std::vector<std::string>{"Straight", "Straight"}, [&loaded] { ++loaded; });
    EXPECT_EQ(loaded, 0);
    rig.app.Step();
    EXPECT_EQ(loaded, 1) << "in the frame after the loads";
    rig.app.Step();
    EXPECT_EQ(loaded, 1);
    ASSERT_EQ(rig.handler.GetAllRootsForScenario("road").size(), 2u);
    ExpectNear(rig.RootPosition("road", 0), {5, 0, 0});
    ExpectNear(rig.RootPosition("road", 1), {5, 0, 10});
    ExpectNear(rig.handler.PositionForNextRoot(), {5, 0, 20});
    EXPECT_TRUE(rig.handler.GetAllRootsForScenario("unknown").empty());
}

// Bend ends at (0, 0, 10) facing +x. Turned that way, Offset's start (0, 0, 2) becomes (2, 0, 0),
// which puts its root at (-2, 0, 10); its end (0, 0, 6) becomes (6, 0, 0) and lands on (4, 0, 10).
TEST(SceneHandlerTest, WithOrientationTheNextPieceFacesThePreviousEndDirection)
{
    ScenarioRig rig;
    rig.handler.SetUseOrientation(true);
    rig.handler.LoadScenario("turn", std::vector<std::string>{"Bend", "Offset"});
    rig.app.Step(2);
    SceneRoot* second = rig.handler.GetAllRootsForScenario("turn").at(1);
    ExpectNear(second->GetTransform().Forward(), {1, 0, 0});
    ExpectNear(second->GetTransform().Position() + second->StartPoint(), {0, 0, 10});
    // Its end, turned with it.
    ExpectNear(rig.handler.PositionForNextRoot(), {4, 0, 10});
}

// Root a sits at (1, 0, 0) and ends at z 10; b adds the offset again and sits at (2, 0, 10).
// Keeping the position reuses b's anchor from before its offset, (1, 0, 10), so c lands exactly on
// b rather than one unit further along x.
TEST(SceneHandlerTest, ResetAndKeepSamePositionChooseTheAnchor)
{
    struct Case
    {
        bool reset;
        bool keep;
        glm::vec3 firstRoot;
    };
    const Case cases[] = {
        {false, false, {3, 0, 20}},  // continues from the last end, plus the start offset
        {true, false, {1, 0, 0}},    // from the origin, plus the start offset
        {false, true, {2, 0, 10}},   // where the previous load began, plus the start offset
        {true, true, {2, 0, 10}},    // keeping wins over resetting
    };
    for (const Case& c : cases)
    {
        ScenarioRig rig;
        rig.handler.SetSceneStartOffset({1, 0, 0});
        rig.handler.LoadScenario("a", "Straight", {}, true);
        rig.app.Step();
        rig.handler.LoadScenario("b", "Straight");
        rig.app.Step();
        rig.handler.LoadScenario("c", "Straight", {}, c.reset, c.keep);
        rig.app.Step();
        SCOPED_TRACE(testing::Message() << "reset " << c.reset << " keep " << c.keep);
        ExpectNear(rig.RootPosition("a", 0), {1, 0, 0});
        ExpectNear(rig.RootPosition("b", 0), {2, 0, 10});
        ExpectNear(rig.RootPosition("c", 0), c.firstRoot);
    }
}

// The "bare" scenario has no SceneRoot, so its scene can't be found through a root and has to be
// unloaded by other means.
TEST(SceneHandlerTest, UnloadingDestroysRootsAndUnloadsScenesEvenWithoutRoots)
{
    ScenarioRig rig;
    rig.handler.LoadScenario("road", std::vector<std::string>{"Straight", "Offset"});
    rig.handler.LoadScenario("bare", "Empty");
    rig.app.Step(2);
    EXPECT_TRUE(Platform::SceneManager::GetSceneByName("Empty").IsLoaded());

    rig.handler.UnloadScenario("bare");
    rig.app.Step(2);
    EXPECT_FALSE(Platform::SceneManager::GetSceneByName("Empty").IsValid());
    EXPECT_EQ(rig.handler.ScenarioCount(), 1u);

    // A Ref turns false once its object is destroyed, which a raw pointer could not show.
    Platform::Ref<SceneRoot> root = rig.handler.GetAllRootsForScenario("road").at(0);
    int unloaded = 0;
    rig.handler.UnloadAll([&unloaded] { ++unloaded; });
    // The bookkeeping is emptied during the call, while the destruction and the callback are
    // checked only after a step.
    EXPECT_EQ(rig.handler.ScenarioCount(), 0u);
    EXPECT_TRUE(rig.handler.GetAllRootsForScenario("road").empty());
    EXPECT_EQ(unloaded, 0);
    rig.app.Step();
    EXPECT_FALSE(root);
    EXPECT_EQ(unloaded, 1) << "in the next frame";
    rig.app.Step();
    EXPECT_EQ(unloaded, 1);
    EXPECT_FALSE(Platform::SceneManager::GetSceneByName("Straight").IsValid());
}

// A registered scene counts as valid even when it is not loaded, yet unloading it then returns
// false.
TEST(SceneHelperTest, LoadsAndUnloadsOnlyScenesItKnows)
{
    ScenarioRig rig;
    EXPECT_FALSE(SceneHelper::LoadSceneByName("Nowhere", true));
    EXPECT_FALSE(SceneHelper::UnloadScene("Straight")) << "not loaded";
    EXPECT_TRUE(SceneHelper::IsSceneValid("Straight"));
    EXPECT_TRUE(SceneHelper::LoadSceneByName("Empty", true));
    EXPECT_TRUE(SceneHelper::UnloadScene("Empty"));
    rig.app.Step();
    SceneHelper::ReloadScene();
    EXPECT_EQ(Platform::SceneManager::GetActiveScene().Name(), "Base");
}

}
