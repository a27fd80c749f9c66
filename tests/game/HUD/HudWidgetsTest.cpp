/*
 * Tests the progress bar, the pips and the main menu light switch as hand-built objects added to
 * the running main scene. MainSceneRig brings the scene to the start screen at a chosen level and
 * stage. The bar and the pips are then built inactive, given their parts and activated, and a step
 * lets them settle before their state is read. ProgressBar wraps the bar's setup and records the
 * pivot points it reports.
 */
#include <vector>

#include <glm/vec2.hpp>
#include <gtest/gtest.h>

#include "game/HUD/UILevelProgressBarWidget.h"
#include "game/HUD/UIProgressPips.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/Light.h"
#include "platform/ui/RectangleTransform.h"
#include "tests/game/Flow/GameManagerRig.h"

namespace
{

using GameManagerTest::MainSceneRig;

// Ties the template registered below to the name handed to the widget, which needs it to make
// further markers.
constexpr const char* MARKER_TEMPLATE = "Tests/StageMarker";

// A progress bar of 400 x 40 units centred on its parent, with one marker under its group.
struct ProgressBar
{
    ProgressBar()
    {
        Platform::Resources::RegisterTemplate(MARKER_TEMPLATE, [](Platform::SceneObject& root) {
            root.AddComponent<Platform::Toggle>();
        });
        Platform::SceneObject* object = Platform::SceneObject::Create("ProgressBar");
        object->SetActive(false);
        Platform::SceneObject* fill = Platform::SceneObject::Create("Fill", object);
        // The width of 400 sets the range of the pivot: 200 units to either side of the centre.
        Platform::RectangleTransform::Ensure(*fill).SetSizeDelta({400.0f, 40.0f});
        image = fill->AddComponent<Platform::Image>();
        group = Platform::SceneObject::Create("Markers", object);
        Platform::SceneObject::Create("Marker", group)->AddComponent<Platform::Toggle>();
        widget = object->AddComponent<UILevelProgressBarWidget>();
        widget->SetParts(image, group, MARKER_TEMPLATE);
        // Connected before activation, so pivots reported during start-up are recorded as well.
        // The listener captures this helper's address, so the helper must not be moved while
        // connected.
        m_pivot = widget->ProgressPivotChanged().Connect([this](glm::vec2 point) { pivots.push_back(point); });
        object->SetActive(true);
    }

    // Looks at each marker's own active flag and leaves its parents out, so it tells whether the
    // widget itself switched the marker off.
    std::vector<bool> MarkersOn() const
    {
        std::vector<bool> on;
        for (const auto& marker : widget->StageMarkers())
        {
            on.push_back(marker.Get() != nullptr && marker->IsOn() && marker->Owner().IsActiveSelf());
        }
        return on;
    }

    Platform::Image* image = nullptr;
    Platform::SceneObject* group = nullptr;
    UILevelProgressBarWidget* widget = nullptr;
    std::vector<glm::vec2> pivots;

private:
    // Declared after the pivots, so it is destroyed first and the listener cannot write into a
    // vector that is gone.
    Platform::EventConnection m_pivot;
};

// Four stages need three markers, so two are added to the one already in the group. Stage 2,
// counted from zero, lights the first two.
TEST(HudWidgetsTest, AFourStageLevelGetsThreeMarkersLitUpToTheCurrentStage)
{
    MainSceneRig rig({.level = 0, .stage = 2, .shortLevelStages = 4});
    rig.LoadToStartScreen();
    ProgressBar bar;
    rig.Step();
    EXPECT_EQ(bar.MarkersOn(), (std::vector<bool>{true, true, false}));
    EXPECT_EQ(bar.group->ChildCount(), 3u);

    // Drops whatever was reported during start-up and the first step, so that the two calls below
    // account for both entries.
    bar.pivots.clear();
    bar.widget->UpdateProgress(0.0f);
    bar.widget->UpdateProgress(1.0f);
    ASSERT_EQ(bar.pivots.size(), 2u);
    EXPECT_FLOAT_EQ(bar.pivots[0].x, -200.0f);
    EXPECT_FLOAT_EQ(bar.pivots[1].x, 200.0f);
    EXPECT_FLOAT_EQ(bar.pivots[0].y, 0.0f);
    EXPECT_FLOAT_EQ(bar.pivots[1].y, 0.0f);
    EXPECT_FLOAT_EQ(bar.image->FillAmount(), 1.0f);
    rig.Step();
    EXPECT_FLOAT_EQ(bar.image->FillAmount(), rig.Run().GetLevelProgress()) << "follows the run loop again";
}

// The list of stage markers is empty although the group still has its child: the marker is
// switched off, not destroyed.
TEST(HudWidgetsTest, AOneStageLevelKeepsItsOnlyMarkerAsAHiddenTemplate)
{
    MainSceneRig rig({.level = 0, .stage = 0, .shortLevelStages = 1});
    rig.LoadToStartScreen();
    ProgressBar bar;
    rig.Step();
    EXPECT_TRUE(bar.widget->StageMarkers().empty());
    ASSERT_EQ(bar.group->ChildCount(), 1u);
    EXPECT_FALSE(bar.group->Child(0)->IsActiveSelf());
}

TEST(HudWidgetsTest, PipsShowTheFirstLevelsLabelAndTheStagesPassed)
{
    MainSceneRig rig({.level = 0, .stage = 3});
    rig.LoadToStartScreen();
    Platform::SceneObject* object = Platform::SceneObject::Create("Pips");
    object->SetActive(false);
    // The pips are read back in this order, so the three lit ones must be the first three created.
    for (int i = 0; i < 5; ++i)
    {
        Platform::SceneObject::Create("Pip", object)->AddComponent<Platform::Toggle>();
    }
    Platform::TextLabel* label = Platform::SceneObject::Create("Label", object)->AddComponent<Platform::TextLabel>();
    auto* pips = object->AddComponent<UIProgressPips>();
    // The first part is left null, and the pips under the object are expected to light all the
    // same.
    pips->SetParts(nullptr, label);
    object->SetActive(true);
    rig.Step();
    EXPECT_EQ(label->GetText(), "LEVEL 1");
    std::vector<bool> on;
    for (Platform::Toggle* pip : object->GetComponentsInChildren<Platform::Toggle>())
    {
        on.push_back(pip->IsOn());
    }
    EXPECT_EQ(on, (std::vector<bool>{true, true, true, false, false}));
}

// The light must go off after one step with the switch present and come back on when the switch is
// destroyed, while the other roots stay active throughout.
TEST(HudWidgetsTest, ALightingSceneSwitchesTheFirstLitRootOfTheMainSceneOffWhileItLives)
{
    MainSceneRig rig({.level = 0, .stage = 1});
    rig.LoadToStartScreen();
    const Platform::Scene main = Platform::SceneManager::GetSceneByBuildIndex(0);
    ASSERT_TRUE(main.IsValid());
    // The main scene's own light, and a second lit root and a plain one that must be left alone.
    Platform::SceneObject* light = nullptr;
    // Picks the first root, in the scene's own order, that carries a light, which is the one the
    // switch is expected to choose.
    for (Platform::SceneObject* root : main.RootObjects())
    {
        if (light == nullptr && root->GetComponent<Platform::Light>() != nullptr)
        {
            light = root;
        }
    }
    ASSERT_NE(light, nullptr);
    EXPECT_EQ(light->Name(), "MainMenuLight");
    const Platform::Scene lighting = Platform::SceneManager::GetActiveScene();
    // New objects go into the active scene, so the main scene is made active while the two extra
    // roots are created. The former scene is then restored, so the switch itself is created there.
    ASSERT_TRUE(Platform::SceneManager::SetActiveScene(main));
    Platform::SceneObject* plain = Platform::SceneObject::Create("Plain");
    Platform::SceneObject* spare = Platform::SceneObject::Create("SpareLight");
    spare->AddComponent<Platform::Light>();
    ASSERT_TRUE(Platform::SceneManager::SetActiveScene(lighting));

    Platform::SceneObject* switcher = Platform::SceneObject::Create("LightingSwitch");
    switcher->AddComponent<DisableMainMenuLightOnThisScene>();
    rig.Step();
    EXPECT_FALSE(light->IsActiveSelf());
    EXPECT_TRUE(spare->IsActiveSelf());
    EXPECT_TRUE(plain->IsActiveSelf());
    // Destroying the object ends the switch component, which must turn the light on again without
    // a further step.
    Platform::DestroyNow(switcher);
    EXPECT_TRUE(light->IsActiveSelf());
}

}
