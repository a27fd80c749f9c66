/*
 * Holds the course pieces built into each stage scene against the numbers in the stage's course
 * file. The file is parsed afresh beside the loaded scene, and helpers turn world positions into
 * distances along the path, since the files place pieces as fractions of its length. Built pieces
 * are paired with file entries by index, so both lists have to come in the same order. The
 * application is stepped by hand, so colliders, unloading and physics move on when a test asks for
 * frames.
 */
#include <algorithm>
#include <cmath>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "StageSceneRig.h"
#include "core/Localisation/LocalisationKeys.h"
#include "core/Quorvin.h"
#include "game/FTUE/FTUEScripts.h"
#include "game/FTUE/FTUESequencer.h"
#include "game/Levels/StageSceneCourse.h"
#include "platform/animation/ParticleSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/ConfigurableJoint.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/WaterSurface.h"
#include "platform/render/WorldTextRenderer.h"
#include "platform/spline/SplineComponent.h"
#include "vehicle/Course/BridgeSlat.h"
#include "vehicle/Course/Finish.h"
#include "vehicle/Course/FinishLineVisuals.h"
#include "vehicle/Course/ObstacleFence.h"
#include "vehicle/Course/ObstacleSuspensionBridge.h"
#include "vehicle/Course/SuspensionBridgeJoint.h"

using namespace StageSceneTest;
using QVLocalisation::Localisation::LocalisationKeys;

namespace
{

// Parses the stage's course text without building anything. The result is empty both when there is
// no such text and when the parser refuses it, so a caller that needs a course asserts it first.
std::optional<StageCourseDef> ShippedCourse(const std::string& name)
{
    const std::optional<std::string> text =
        Platform::Resources::LoadText(std::string(StageCourseFiles::COURSES_FOLDER) + "/" + name);
    return text ? StageCourseFiles::ParseCourse(name, *text) : std::nullopt;
}

// The distance along the path nearest a world point.
float AlongPath(const Platform::SplineComponent& path, glm::vec3 point)
{
    return path.NearestDistanceToWorldPoint(point);
}

// The angle between the object's across axis (+x) and the path's heading there, flattened: 90
// degrees for a piece square across the path.
float CrossingDegrees(const Platform::SplineComponent& path, const Platform::SceneObject& object)
{
    const glm::vec3 position = object.GetTransform().Position();
    const glm::vec3 tangent = path.WorldTangentAtDistance(AlongPath(path, position));
    const glm::vec3 across = object.GetTransform().Rotation() * glm::vec3(1.0f, 0.0f, 0.0f);
    // The slope is dropped so that a piece standing upright on a hill still measures square.
    // Normalising needs a heading that is not straight up or down.
    const glm::vec3 flat = glm::normalize(glm::vec3(tangent.x, 0.0f, tangent.z));
    // For a heading of (0, 0, 1) and an unrotated object, across is (1, 0, 0), the dot product 0
    // and the angle 90. A piece turned right round gives 90 as well. The clamp is there because
    // rounding can leave the product just past 1, where acos returns NaN.
    return glm::degrees(std::acos(std::clamp(glm::dot(across, flat), -1.0f, 1.0f)));
}

// Collects components below the stage's own object, inactive ones too. The pointers belong to the
// scene, so they must not be used once it unloads.
template<class T>
std::vector<T*> InScene(const BuiltStage& built)
{
    return built.stage->Owner().GetComponentsInChildren<T>(true);
}

}

// A course is taken whole or not at all: one bad entry makes the entire text yield an empty
// optional, not a course with that entry left out.
TEST(StageCourseFileTest, ReadsWhatIsWellFormedAndRefusesTheRest)
{
    struct Case
    {
        const char* text;
        bool valid;
    };
    // An empty object is valid, so no section is required. The refusals cover wrong types (prompts
    // as an object, width as text), missing keys (a fence without at), order (show 0.3 after hide
    // 0.2) and ranges (at 1.5, pieces 0). Nine fences are refused for their number, though each is
    // well formed by itself.
    const Case cases[] = {
        {R"({})", true},
        {R"([])", false},
        {R"({"finishWidth": 3})", false},
        {R"({"endTextKey": "Course/../x"})", false},
        {R"({"endTextKey": ""})", false},
        {R"({"prompts": [{"show": 0.1, "hide": 0.2}]})", false},
        {R"({"prompts": [{"key": "FTUE.ReleaseToSaveFuel", "show": 0.3, "hide": 0.2}]})", false},
        {R"({"prompts": [{"key": "FTUE.ReleaseToSaveFuel", "show": 0.3, "hide": 0.3, "pause": 1}]})", false},
        {R"({"prompts": {"key": "FTUE.ReleaseToSaveFuel"}})", false},
        {R"({"fences": [{"width": 10}]})", false},
        {R"({"fences": [{"at": 1.5}]})", false},
        {R"({"fences": [{"at": 0.5, "pieces": 2.5}]})", false},
        {R"({"fences": [{"at": 0.5, "pieces": 0}]})", false},
        {R"({"fences": [{"at":0.1},{"at":0.2},{"at":0.3},{"at":0.4},{"at":0.5},{"at":0.6},{"at":0.7},{"at":0.8},{"at":0.9}]})",
         false},
        {R"({"water": [{"at": 0.5, "width": 1}]})", false},
        {R"({"water": [{"at": 0.5, "depth": 0}]})", false},
        {R"({"bridges": [{"at": 0.5, "length": 50}]})", false},
        {R"({"bridges": [{"at": 0.5, "width": "wide"}]})", false},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(StageCourseFiles::ParseCourse("Stage", c.text).has_value(), c.valid) << c.text;
    }
    EXPECT_FALSE(StageCourseFiles::ParseCourse("", "{}").has_value()) << "a course belongs to a named stage";

    const std::optional<StageCourseDef> full = StageCourseFiles::ParseCourse("Stage", R"({
        "finishWidth": 20, "endTextKey": "Course.Finish", "endTextBeforeEnd": 25,
        "prompts": [{"key": "FTUE.ReleaseToSlowDown", "show": 0.4, "hide": 0.5, "pause": true}],
        "fences": [{"at": 0.3, "width": 12, "pieces": 4, "mass": 100, "height": 1.5}],
        "water": [{"at": 0.6, "length": 10, "depth": 0.4, "width": 20}],
        "bridges": [{"at": 0.8, "length": 18, "width": 4}]})");
    ASSERT_TRUE(full.has_value());
    EXPECT_EQ(full->finishWidth, 20.0f);
    EXPECT_EQ(full->endTextKey, "Course.Finish");
    EXPECT_EQ(full->endTextBeforeEnd, 25.0f);
    ASSERT_EQ(full->prompts.size(), 1u);
    EXPECT_EQ(full->prompts[0].key, "FTUE.ReleaseToSlowDown");
    EXPECT_TRUE(full->prompts[0].pause);
    EXPECT_EQ(full->prompts[0].hide, 0.5f);
    ASSERT_EQ(full->fences.size(), 1u);
    EXPECT_EQ(full->fences[0].pieces, 4);
    EXPECT_EQ(full->fences[0].mass, 100.0f);
    ASSERT_EQ(full->water.size(), 1u);
    EXPECT_EQ(full->water[0].width, 20.0f);
    ASSERT_EQ(full->bridges.size(), 1u);
    EXPECT_EQ(full->bridges[0].length, 18.0f);
}

// Adds nothing to the shared fixture; its name gives these tests a suite of their own, since
// TEST_F takes the suite name from the fixture class.
class StageSceneCourseTest : public StageSceneFixture
{
};

// Every stage ends in a finish gate square across its path, standing on the land a little before
// the end, with the confetti and the end text beside it; the course pieces are where their files
// put them, on the land and within reach.
TEST_F(StageSceneCourseTest, EveryAuthoredStageEndsInAFinishAndCarriesItsPieces)
{
    int stagesWithFences = 0;
    int stagesWithWater = 0;
    int bridges = 0;
    for (const std::string& name : AllStageNames())
    {
        SCOPED_TRACE(name);
        const std::optional<StageCourseDef> course = ShippedCourse(name);
        ASSERT_TRUE(course.has_value()) << "every stage has a course file that reads";
        const BuiltStage built = Load(name, false);
        ASSERT_NE(built.stage, nullptr);
        const Platform::SplineComponent& path = *built.stage->Spline();
        const float corridor = LoadDef(name).corridorHalfWidth;
        // The height is empty where there is no land. Checks further down replace that with 1e9, a
        // height no piece can match, so a piece off the land fails instead of passing unnoticed.
        auto groundUnder = [&built](glm::vec3 point) { return built.GroundHeight(point.x, point.z); };

        const std::vector<Finish*> finishes = InScene<Finish>(built);
        ASSERT_EQ(finishes.size(), 1u);
        Platform::SceneObject& finish = finishes[0]->Owner();
        const glm::vec3 finishAt = finish.GetTransform().Position();
        EXPECT_NEAR(AlongPath(path, finishAt), path.Length() - StageSceneCourse::FINISH_BEFORE_END, 0.5f);
        ASSERT_TRUE(groundUnder(finishAt).has_value());
        EXPECT_NEAR(finishAt.y, *groundUnder(finishAt), 0.05f) << "on the land";
        EXPECT_NEAR(CrossingDegrees(path, finish), 90.0f, 1.0f);
        const auto* gate = finish.GetComponent<Platform::BoxCollider>();
        ASSERT_NE(gate, nullptr);
        EXPECT_TRUE(gate->IsTrigger());
        // Size is the full width and corridor a half: with a corridor of 6 the gate must be at
        // least 12 wide, or a truck at the edge could pass beside the trigger.
        EXPECT_GE(gate->Size().x, 2.0f * corridor) << "the whole corridor passes through it";
        EXPECT_NE(finish.GetComponent<FinishLineVisuals>(), nullptr);

        const std::vector<ConfettiGuns*> confetti = InScene<ConfettiGuns>(built);
        ASSERT_EQ(confetti.size(), 1u);
        EXPECT_LT(glm::distance(confetti[0]->Owner().GetTransform().Position(), finishAt), 1.0f);
        const auto systems = confetti[0]->Owner().GetComponentsInChildren<Platform::ParticleSystem>(true);
        EXPECT_EQ(systems.size(), 2u);
        for (const Platform::ParticleSystem* system : systems)
        {
            EXPECT_FALSE(system->Owner().IsActiveInHierarchy()) << "held back until the truck crosses";
        }

        const std::vector<EndOfLevelText*> texts = InScene<EndOfLevelText>(built);
        ASSERT_EQ(texts.size(), 1u);
        const float textAt = AlongPath(path, texts[0]->Owner().GetTransform().Position());
        EXPECT_GT(textAt, path.Length() - 60.0f) << "near the end";
        EXPECT_LT(textAt, path.Length() - StageSceneCourse::FINISH_BEFORE_END) << "seen before the finish";
        const auto* text = texts[0]->Owner().GetComponent<Platform::WorldTextRenderer>();
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->GetText(), Quorvin::GetLocalisedText(course->endTextKey));
        EXPECT_TRUE(std::find(LocalisationKeys::ALL_KEYS.begin(), LocalisationKeys::ALL_KEYS.end(),
                              course->endTextKey) != LocalisationKeys::ALL_KEYS.end())
            << course->endTextKey;

        const std::vector<ObstacleFence*> fences = InScene<ObstacleFence>(built);
        ASSERT_EQ(fences.size(), course->fences.size());
        stagesWithFences += fences.empty() ? 0 : 1;
        for (std::size_t i = 0; i < fences.size(); ++i)
        {
            const ObstacleFence& fence = *fences[i];
            const glm::vec3 at = fence.Owner().GetTransform().Position();
            // The file gives a fraction of the path: 0.3 on a path of 400 means 120, and the
            // tolerance of 0.01 allows 4 either way.
            EXPECT_NEAR(AlongPath(path, at) / path.Length(), course->fences[i].at, 0.01f);
            EXPECT_NEAR(at.y, groundUnder(at).value_or(1e9f), 0.05f);
            EXPECT_NEAR(CrossingDegrees(path, fence.Owner()), 90.0f, 1.0f);
            EXPECT_EQ(fence.m_pieces.size(), static_cast<std::size_t>(course->fences[i].pieces));
            ASSERT_NE(fence.Rigidbody(), nullptr);
            EXPECT_TRUE(fence.Rigidbody()->IsKinematic());
            // Reach is the outermost plank edge measured from the fence's centre, with left and
            // right folded together by abs. A plank centred 4.5 out and 3 wide reaches 4.5 + 1.5 =
            // 6, just enough for a corridor of 6.
            float reach = 0.0f;
            for (const Platform::Ref<Platform::Collider>& piece : fence.m_pieces)
            {
                const auto* plank = dynamic_cast<const Platform::BoxCollider*>(piece.Get());
                ASSERT_NE(plank, nullptr);
                reach =
                    std::max(reach, std::abs(plank->Owner().GetTransform().LocalPosition().x) + plank->Size().x * 0.5f);
            }
            EXPECT_GE(reach, corridor - 0.05f) << "no way round it in the corridor";
        }

        const std::vector<Platform::WaterSurface*> water = InScene<Platform::WaterSurface>(built);
        ASSERT_EQ(water.size(), course->water.size());
        stagesWithWater += water.empty() ? 0 : 1;
        for (std::size_t i = 0; i < water.size(); ++i)
        {
            const Platform::WaterSurface& surface = *water[i];
            const glm::vec3 at = surface.Owner().GetTransform().Position();
            const auto* box = surface.Owner().GetComponent<Platform::BoxCollider>();
            ASSERT_NE(box, nullptr) << "the trigger is on the water surface's own object";
            EXPECT_TRUE(box->IsTrigger());
            const float ground = groundUnder(at).value_or(1e9f);
            EXPECT_NEAR(surface.WaterLevel() - ground, course->water[i].depth, 0.05f) << "over the lowest ground";
            // With ground at 2 and a depth of 0.4 the level is 2.4; the box must then start below
            // 2 and end above 3.4. Center is an offset from the object, so it is added before half
            // the height is taken off or put on.
            EXPECT_LT(at.y + box->Center().y - box->Size().y * 0.5f, ground) << "reaches under the ground";
            EXPECT_GT(at.y + box->Center().y + box->Size().y * 0.5f, surface.WaterLevel() + 1.0f)
                << "holds a wheel in the water";
            // It sits in a dip: the path is no lower a crossing's length either way.
            const float along = AlongPath(path, at);
            for (const float offset : {-course->water[i].length, course->water[i].length})
            {
                // Clamping keeps the sample on the path when the water lies closer to an end than
                // its own length; the end point is then compared instead.
                const float other = std::clamp(along + offset, 0.0f, path.Length());
                EXPECT_GE(path.WorldPointAtDistance(other).y, ground - 0.05f) << offset;
            }
        }

        const std::vector<ObstacleSuspensionBridge*> built_bridges = InScene<ObstacleSuspensionBridge>(built);
        ASSERT_EQ(built_bridges.size(), course->bridges.size());
        for (const ObstacleSuspensionBridge* bridge : built_bridges)
        {
            ++bridges;
            ASSERT_GE(bridge->Slats().size(), 4u);
            ASSERT_EQ(bridge->Ramps().size(), 2u);
            // A chain of hinges from the near ramp over every slat to the far ramp.
            const Platform::RigidBody* before = bridge->Ramps()[0].Get();
            // For slats A, B and C the walk expects A hinged to ramp 0, B to A and C to B; the far
            // end of C is checked against ramp 1 after the loop. A gap or a swapped slat shows up
            // as the wrong connected body.
            for (const Platform::Ref<BridgeSlat>& slat : bridge->Slats())
            {
                ASSERT_TRUE(slat);
                const glm::vec3 at = slat->Owner().GetTransform().Position();
                // The position is the plank's centre, so half its thickness is added to get the
                // top surface, which may dip at most 0.01 under the land.
                EXPECT_GE(at.y + bridge->m_slatThickness * 0.5f, groundUnder(at).value_or(1e9f) - 0.01f)
                    << "the deck is never under the land";
                // The dot product keeps the sideways x part of the offset from the nearest path
                // point, leaving out the height at which the deck hangs above or below the path.
                EXPECT_LT(std::abs(glm::dot(at - path.WorldPointAtDistance(AlongPath(path, at)),
                                            glm::vec3(1.0f, 0.0f, 0.0f))),
                          corridor)
                    << "on the path";
                const auto* joint = slat->Owner().GetComponent<SuspensionBridgeJoint>();
                ASSERT_NE(joint, nullptr);
                ASSERT_NE(joint->FromJoint(), nullptr);
                EXPECT_EQ(joint->FromJoint()->ConnectedBody(), before);
                before = slat->rigidbody();
            }
            const auto* last = bridge->Slats().back()->Owner().GetComponent<SuspensionBridgeJoint>();
            ASSERT_NE(last->ToJoint(), nullptr);
            EXPECT_EQ(last->ToJoint()->ConnectedBody(), bridge->Ramps()[1].Get());
        }
        // The unload is asynchronous, so a frame is run before the next stage loads. The pointers
        // gathered in this pass must not be used from here on.
        Platform::SceneManager::UnloadSceneAsync(built.scene);
        m_app.Step();
    }
    // Multiplying avoids the rounding of an integer division: a third of 16 stages would round
    // down to 5, but 5 * 3 = 15 falls short, so 6 are needed.
    EXPECT_GE(stagesWithFences * 3, static_cast<int>(AllStageNames().size())) << "fences on a third of the stages";
    EXPECT_GE(stagesWithWater, 2);
    EXPECT_GE(bridges, 1);
}

// The first stage teaches the controls: the three prompts in order along it, each with a text in
// the English table, one of them bringing the game to a stop while the throttle stays held.
TEST_F(StageSceneCourseTest, TheFirstStageCarriesTheThreePromptsOneOfThemPausing)
{
    const std::optional<StageCourseDef> course = ShippedCourse(StageName(1, 1));
    ASSERT_TRUE(course.has_value());
    const std::set<std::string_view> keys(LocalisationKeys::ALL_KEYS.begin(), LocalisationKeys::ALL_KEYS.end());
    std::vector<std::string> order;
    int pausing = 0;
    // Starts below any fraction of the path, so a first prompt at 0 passes the strict comparison.
    float lastShow = -1.0f;
    for (const StageCoursePromptDef& prompt : course->prompts)
    {
        EXPECT_TRUE(keys.contains(prompt.key)) << prompt.key;
        EXPECT_GT(prompt.show, lastShow) << "in order along the stage";
        EXPECT_LT(prompt.show, prompt.hide);
        lastShow = prompt.show;
        pausing += prompt.pause ? 1 : 0;
        order.push_back(prompt.key);
    }
    EXPECT_EQ(order, (std::vector<std::string>{std::string(LocalisationKeys::FTUE_TapAndHoldToAccelerate),
                                               std::string(LocalisationKeys::FTUE_ReleaseToSlowDown),
                                               std::string(LocalisationKeys::FTUE_ReleaseToSaveFuel)}));
    EXPECT_EQ(pausing, 1);

    const BuiltStage built = Load(StageName(1, 1), false);
    ASSERT_NE(built.stage, nullptr);
    const std::vector<FTUETrigger*> triggers = InScene<FTUETrigger>(built);
    ASSERT_EQ(triggers.size(), order.size());
    for (std::size_t i = 0; i < triggers.size(); ++i)
    {
        EXPECT_EQ(triggers[i]->Owner().Name(), "FTUETrigger_" + order[i]);
        EXPECT_EQ(triggers[i]->Step(), 0);
    }
    for (const std::string& name : AllStageNames())
    {
        if (name != StageName(1, 1))
        {
            EXPECT_TRUE(ShippedCourse(name).value_or(StageCourseDef{}).prompts.empty()) << name;
        }
    }
}

// A stage without a course file still ends: the default course is a finish at the path's end.
TEST_F(StageSceneCourseTest, AStageWithoutACourseFileGetsAFinishAtItsEnd)
{
    StageSceneDef def = LoadDef(StageName(1, 2));
    // The path and land come from a real stage and just the name changes. The course is looked up
    // by name, which is how this stage ends up without one.
    def.name = "Uncharted";
    const StageSceneTerrain land(def);
    LevelStage* stage = StageSceneBuilder::Build(def, land);
    ASSERT_NE(stage, nullptr);
    const std::vector<Finish*> finishes = stage->Owner().GetComponentsInChildren<Finish>(true);
    ASSERT_EQ(finishes.size(), 1u);
    const float along = stage->Spline()->NearestDistanceToWorldPoint(finishes[0]->Owner().GetTransform().Position());
    EXPECT_NEAR(along, stage->Spline()->Length() - StageSceneCourse::FINISH_BEFORE_END, 0.5f);
    EXPECT_EQ(stage->Owner().GetComponentsInChildren<ConfettiGuns>(true).size(), 1u);
    EXPECT_EQ(stage->Owner().GetComponentsInChildren<EndOfLevelText>(true).size(), 1u);
    // Fences and prompts come from a course file alone, so the default course has neither.
    EXPECT_TRUE(stage->Owner().GetComponentsInChildren<ObstacleFence>(true).empty());
    EXPECT_TRUE(stage->Owner().GetComponentsInChildren<FTUETrigger>(true).empty());
}

// A bridge far along its stage is built before the land under it is solid: its slats wait, held
// still, and hang once the land has its colliders, so none sags through the ground.
TEST_F(StageSceneCourseTest, ABridgeWaitsForSolidLandBeforeItsSlatsHang)
{
    const BuiltStage built = Load(StageName(3, 2), false);
    ASSERT_NE(built.stage, nullptr);
    const std::vector<ObstacleSuspensionBridge*> bridges = InScene<ObstacleSuspensionBridge>(built);
    ASSERT_EQ(bridges.size(), 1u);
    const auto* hold = bridges[0]->Owner().GetComponent<StageCourseBridgeHold>();
    ASSERT_NE(hold, nullptr);
    // Asked anew at each call. A false answer means at least one slat has been released, not that
    // all have.
    auto slatsKinematic = [&] {
        return std::all_of(bridges[0]->Slats().begin(), bridges[0]->Slats().end(),
                           [](const Platform::Ref<BridgeSlat>& slat) { return slat->rigidbody()->IsKinematic(); });
    };
    // Copied before any frame runs, so it keeps the place where the slat was built while the slat
    // itself moves. With 12 slats, index 12 / 2 = 6 is taken, well away from both ramps.
    const glm::vec3 middle = bridges[0]->Slats()[bridges[0]->Slats().size() / 2]->Owner().GetTransform().Position();
    // A precondition, not a result: if the land were solid already, the hold would have nothing to
    // wait for and the test would prove nothing.
    ASSERT_FALSE(built.terrain->TileAt(middle)->IsColliderEnabled()) << "the land there is still to come";
    EXPECT_TRUE(slatsKinematic());
    m_app.Step();
    EXPECT_TRUE(hold->Holding());
    const float hungAt = middle.y;
    // The frame limit keeps the test from hanging if the land never turns solid.
    for (int frame = 0; frame < MAX_SETTLE_FRAMES && !built.terrain->TileAt(middle)->IsColliderEnabled(); ++frame)
    {
        m_app.Step();
    }
    // The loop stops as soon as the collider is on; one more frame gives the hold a chance to see
    // it and let go.
    m_app.Step();
    EXPECT_FALSE(hold->Holding());
    EXPECT_FALSE(slatsKinematic());
    // These frames let the freed deck sag. The height is then read from the slat again, since
    // middle still holds the old place.
    m_app.Step(120);
    const float settled = bridges[0]->Slats()[bridges[0]->Slats().size() / 2]->Owner().GetTransform().Position().y;
    EXPECT_LT(settled, hungAt) << "it gives a little under its own weight";
    EXPECT_GT(settled, built.GroundHeight(middle.x, middle.z).value_or(1e9f)) << "and stays over the land";
}
