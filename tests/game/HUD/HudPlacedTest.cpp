/*
 * Plays from the start screen into the game screen and checks the HUD parts placed there: the
 * progress bar with its stage markers, the distance label, the first-time prompt and the start
 * screen's pips. PlacedHud loads the scene on construction, ToGameScreen moves on to the run, and
 * the tests then look parts up by template name in the live scene. The level, stage and stage
 * count given at construction decide what the parts should show.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/Localisation/LocalisationKeys.h"
#include "core/Quorvin.h"
#include "game/FTUE/FTUEScripts.h"
#include "game/FTUE/FTUESequencer.h"
#include "game/Flow/GameplayEvents.h"
#include "game/HUD/UILevelProgressBarWidget.h"
#include "game/Screens/GameScreenTemplates.h"
#include "game/Screens/StartScreen.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiDriver.h"
#include "tests/game/Flow/GameManagerRig.h"

namespace
{

using GameManagerTest::MainSceneRig;
using PressResult = Platform::UiDriver::PressResult;
using Templates = GameScreenTemplates;
using Keys = QVLocalisation::Localisation::LocalisationKeys;

// The main scene driven through its real start and game screens.
class PlacedHud
{
public:
    explicit PlacedHud(MainSceneRig::Options options)
        : m_rig(options), m_driver(m_rig.App().App(), GameManagerTest::FRAME_SECONDS)
    {
        m_rig.LoadToStartScreen();
    }

    MainSceneRig& Rig() { return m_rig; }

    // Presses play (unless the stage starts by itself) and waits for the game screen.
    void ToGameScreen()
    {
        if (!OnTop("GameScreen"))
        {
            ASSERT_EQ(m_driver.PressByName(StartScreen::PLAY_BUTTON), PressResult::Pressed);
        }
        // Gives up after 120 steps. A failed ASSERT returns from this function only, so the
        // calling test carries on and needs its own checks before using a part.
        ASSERT_TRUE(m_rig.StepUntil([] { return OnTop("GameScreen"); }, 60 * 2));
    }

    // Matches the end of the top screen's name, so a path in front of it does not matter: for
    // "X/GameScreen" the comparison starts at index 2. The size test comes first because the
    // subtraction would wrap around for a name shorter than the leaf.
    static bool OnTop(const std::string& leaf)
    {
        const std::string top = MainSceneRig::TopScreen();
        return top.size() >= leaf.size() && top.compare(top.size() - leaf.size(), leaf.size(), leaf) == 0;
    }

    // Gives null both when no object of that name is found and when the object lacks the
    // component, so callers assert before using the result.
    template<class T>
    static T* Part(const char* name)
    {
        Platform::SceneObject* object = Platform::SceneObject::Find(name);
        return object != nullptr ? object->GetComponent<T>() : nullptr;
    }

private:
    // Must stay declared before the driver, which is constructed from this rig's app.
    MainSceneRig m_rig;
    Platform::UiDriver m_driver;
};

// One flag per marker, in the bar's order. A marker hidden by an inactive parent counts as unlit,
// even with its toggle on.
std::vector<bool> LitMarkers(const UILevelProgressBarWidget& bar)
{
    std::vector<bool> on;
    for (const auto& marker : bar.StageMarkers())
    {
        on.push_back(marker.Get() != nullptr && marker->IsOn() && marker->Owner().IsActiveInHierarchy());
    }
    return on;
}

}

// Four stages have three boundaries between them. At stage 2, counted from zero, two boundaries
// are passed, hence two lit markers and one unlit.
TEST(HudPlacedTest, TheGameScreensBarGrowsAMarkerPerStageBoundaryAndFollowsTheRun)
{
    PlacedHud hud({.level = 0, .stage = 2, .shortLevelStages = 4});
    hud.ToGameScreen();
    auto* bar = PlacedHud::Part<UILevelProgressBarWidget>(Templates::PROGRESS_BAR);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(LitMarkers(*bar), (std::vector<bool>{true, true, false}));
    Platform::SceneObject* markers = Platform::SceneObject::Find(Templates::STAGE_MARKERS);
    ASSERT_NE(markers, nullptr);
    EXPECT_EQ(markers->ChildCount(), 3u) << "the template's one marker and two made after it";

    // Holds the truck halfway along the path, so it does not drive on between the bar's update and
    // the comparison.
    hud.Rig().Truck().PlaceAt(0.5f);
    hud.Rig().Step(2);
    auto* fill = PlacedHud::Part<Platform::Image>(Templates::PROGRESS_FILL);
    ASSERT_NE(fill, nullptr);
    // Rules out both sides being zero, which would satisfy the equality that follows.
    EXPECT_GT(fill->FillAmount(), 0.0f);
    EXPECT_FLOAT_EQ(fill->FillAmount(), hud.Rig().Run().GetLevelProgress());
}

// A single stage has no boundary, so the bar lists no markers. The marker object is still there
// under its group and must be inactive, not merely unlit.
TEST(HudPlacedTest, AOneStageLevelHidesTheBarsOnlyMarker)
{
    PlacedHud hud({.level = 0, .stage = 0, .shortLevelStages = 1});
    hud.ToGameScreen();
    auto* bar = PlacedHud::Part<UILevelProgressBarWidget>(Templates::PROGRESS_BAR);
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->StageMarkers().empty());
    Platform::SceneObject* markers = Platform::SceneObject::Find(Templates::STAGE_MARKERS);
    ASSERT_NE(markers, nullptr);
    ASSERT_EQ(markers->ChildCount(), 1u);
    EXPECT_FALSE(markers->Child(0)->IsActiveSelf());
}

// The text is filled in either way; what follows the tuning value is whether the label is enabled.
TEST(HudPlacedTest, TheRemainingDistanceShowsItsFormatOnlyWhileTheTuningAsks)
{
    for (const bool shown : {true, false})
    {
        SCOPED_TRACE(shown ? "shown" : "hidden");
        PlacedHud hud({.level = 0, .stage = 1});
        MainSceneRig::GameBlock().showDistanceRemainingUI = shown;
        hud.ToGameScreen();
        auto* label = PlacedHud::Part<Platform::TextLabel>(Templates::DISTANCE_PANEL);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->GetText(), Quorvin::GetLocalisedText(std::string(Keys::UI_DistanceRemaining), {"100"}));
        // The equality above would also hold if both sides lacked the number, so the number is
        // looked for on its own.
        EXPECT_NE(label->GetText().find("100"), std::string::npos);
        EXPECT_EQ(label->IsEnabled(), shown);
    }
}

// The prompt's holder lives only on the first-time stage, where the prompt events drive its text.
TEST(HudPlacedTest, TheFirstTimePromptIsOnOnlyOnTheFirstStageAndShowsTheLocalisedPrompt)
{
    struct Case
    {
        std::int32_t stage;
        bool prompting;
    };
    for (const Case& c : {Case{0, true}, Case{1, false}})
    {
        SCOPED_TRACE(c.stage);
        PlacedHud hud({.level = 0, .stage = c.stage});
        hud.ToGameScreen();
        Platform::SceneObject* prompt = Platform::SceneObject::Find(Templates::FTUE_PROMPT);
        if (!c.prompting)
        {
            EXPECT_EQ(prompt, nullptr) << "found only while active";
            continue;
        }
        ASSERT_NE(prompt, nullptr);
        ASSERT_NE(prompt->GetComponent<FTUESequencer>(), nullptr);
        Platform::SceneObject* message = prompt->FindChild(Templates::FTUE_MESSAGE);
        ASSERT_NE(message, nullptr);
        // The message object must be active once the countdown has finished, before any prompt is
        // sent. Hiding is checked through the text becoming empty, not through the object going
        // inactive.
        GameplayEvents::SendCountdownFinishedEvent();
        EXPECT_TRUE(message->IsActiveSelf());
        const std::string key(Keys::FTUE_TapAndHoldToAccelerate);
        // The event carries the localisation key, and the label must show the text looked up from
        // it.
        GameplayEvents::SendShowFTUEEvent(key, false);
        EXPECT_EQ(message->GetComponent<Platform::TextLabel>()->GetText(), Quorvin::GetLocalisedText(key));
        GameplayEvents::SendHideFTUEEvent();
        EXPECT_EQ(message->GetComponent<Platform::TextLabel>()->GetText(), "");
    }
}

// Stage 2 counted from zero means two stages passed, so the first two of five pips are on. The
// label counts from one, so level 0 reads "LEVEL 1".
TEST(HudPlacedTest, TheStartScreensPipsLabelTheLevelAndLightTheStagesPassed)
{
    PlacedHud hud({.level = 0, .stage = 2});
    ASSERT_TRUE(PlacedHud::OnTop("StartScreen"));
    Platform::SceneObject* pips = Platform::SceneObject::Find(Templates::PROGRESS_PIPS);
    ASSERT_NE(pips, nullptr);
    auto* label = pips->FindChild(Templates::PIPS_LEVEL_LABEL)->GetComponent<Platform::TextLabel>();
    EXPECT_EQ(label->GetText(), "LEVEL 1");
    std::vector<bool> on;
    for (Platform::Toggle* pip : pips->GetComponentsInChildren<Platform::Toggle>(true))
    {
        on.push_back(pip->IsOn());
    }
    EXPECT_EQ(on, (std::vector<bool>{true, true, false, false, false}));
}
