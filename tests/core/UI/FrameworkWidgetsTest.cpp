/*
 * Checks the small framework widgets one frame at a time: the frame rate label, the pause
 * component, the loading spinner and the canvas fitter. Each test builds a fresh application,
 * changes one input such as the clock, a request count or the safe area, and then reads the
 * resulting text, active flag or offsets. Most effects are read after a step, because the widgets
 * do their work during a frame; where a test reads without stepping, the immediate effect is what
 * it checks. The fitter tests share one geometry, a 1920 px high screen, so expected offsets can
 * be worked out by hand.
 */
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/UI/FrameCounterWidget.h"
#include "core/UI/LoadingSpinnerWidget.h"
#include "core/UI/PauseTimeScale.h"
#include "core/UI/QuorvinCanvas.h"
#include "core/UI/UITemplateKit.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/SafeArea.h"
#include "platform/ui/TextLabel.h"
#include "support/TestApp.h"

namespace
{

using QVCore::UI::FrameCounterWidget;

// Puts the counter on the same object as a label and drives it from a clock moved by hand, so the
// length of each frame is exact.
class FrameCounterTest : public ::testing::Test
{
protected:
    FrameCounterTest() : m_app(Config(m_nowMs))
    {
        Platform::SceneObject* object = Platform::SceneObject::Create("Fps");
        m_label = object->AddComponent<Platform::TextLabel>();
        m_counter = object->AddComponent<FrameCounterWidget>();
    }

    // The lambda holds a reference to the caller's integer, so whatever is added to it later is
    // the time the application reads. That integer must outlive the application.
    static Platform::ApplicationConfig Config(std::int64_t& nowMs)
    {
        Platform::ApplicationConfig config;
        config.epochMillisecondsClock = [&nowMs] { return nowMs; };
        return config;
    }

    // The clock moves before the step, so the frame sees the whole interval: 20 ms gives a rate of
    // 1000 / 20 = 50.
    void Frame(std::int64_t intervalMs)
    {
        m_nowMs += intervalMs;
        m_app.Step();
    }

    // Must stay declared before m_app. Members are built in declaration order, and the clock given
    // to m_app refers to this value, which has to be set by the time the application may read it.
    std::int64_t m_nowMs = 1700000000000;
    TestSupport::TestApp m_app;
    Platform::TextLabel* m_label = nullptr;
    FrameCounterWidget* m_counter = nullptr;
};

TEST_F(FrameCounterTest, KeepsThirtyRatesDroppingTheOldestOfTheOldestValue)
{
    Frame(20);
    Frame(10);
    // Together with the two frames above this makes 31 samples, one more than the list keeps.
    for (int i = 0; i < 29; ++i)
    {
        Frame(20);
    }
    // The newest rate is at the front. Before trimming, the list is 29 times 50, then 100, then
    // 50. The value at the end is removed at its first match, which is index 0, so 100 moves from
    // index 29 to 28 and a 50 remains last.
    const std::vector<float>& rates = m_counter->GetRates();
    ASSERT_EQ(rates.size(), FrameCounterWidget::MAX_SAMPLES);
    EXPECT_FLOAT_EQ(rates[28], 100.0f) << "the first entry equal to the last one was dropped, not the last";
    EXPECT_FLOAT_EQ(rates.back(), 50.0f);
    // The label shows the mean of the kept rates: (29 x 50 + 100) / 30 = 51.67.
    EXPECT_EQ(m_label->GetText(), "FPS: 51.67");
}

TEST_F(FrameCounterTest, FramesWithoutElapsedTimeGiveNoSample)
{
    // Only this frame counts, as 1000 / 25 = 40. An interval of 0 would mean a division by zero,
    // and a clock set back by 5 ms would give a negative rate.
    Frame(25);
    Frame(0);
    Frame(-5);
    EXPECT_EQ(m_counter->GetRates(), (std::vector<float>{40.0f}));
    EXPECT_EQ(m_label->GetText(), "FPS: 40");
}

TEST(FrameCounterFormatTest, FormatsAtMostTwoDecimalsWithoutTrailingZeros)
{
    struct Case
    {
        float value;
        std::string expected;
    };
    // Rounding comes before trailing zeros are cut: 59.999 becomes 60.00 and then 60. The exact
    // tie 0.125 ends as .12, and a lone zero before the point is dropped, so 0.5 reads .5.
    for (const Case& testCase : std::vector<Case>{{50.0f, "50"},
                                                  {16.666f, "16.67"},
                                                  {100.1f, "100.1"},
                                                  {0.5f, ".5"},
                                                  {0.0f, ""},
                                                  {0.125f, ".12"},
                                                  {59.999f, "60"},
                                                  {std::numeric_limits<float>::infinity(), ""}})
    {
        EXPECT_EQ(FrameCounterWidget::FormatRate(testCase.value), testCase.expected) << testCase.value;
    }
}

// Pauses are counted. Were the time scale restored when the first instance goes, the game would
// run on under the second one.
TEST(PauseTimeScaleTest, GameStaysFrozenWhileAnyInstanceLives)
{
    TestSupport::TestApp app;
    Platform::SceneObject* first = Platform::SceneObject::Create("First");
    first->AddComponent<QVCore::UI::PauseTimeScale>();
    Platform::SceneObject* second = Platform::SceneObject::Create("Second");
    second->AddComponent<QVCore::UI::PauseTimeScale>();
    EXPECT_EQ(Platform::Time::TimeScale(), 0.0f);
    Platform::DestroyNow(first);
    EXPECT_EQ(Platform::Time::TimeScale(), 0.0f);
    Platform::DestroyNow(second);
    EXPECT_EQ(Platform::Time::TimeScale(), 1.0f);
    EXPECT_EQ(QVCore::UI::PauseTimeScale::GetPauseCount(), 0);
}

TEST(LoadingSpinnerTest, ShowsWhileRequestsArePendingAndNeverCountsBelowZero)
{
    TestSupport::TestApp app;
    Platform::SceneObject* companion = Platform::SceneObject::Create("Dimmer");
    Platform::SceneObject* object = Platform::SceneObject::Create("Spinner");
    // The object is inactive before the component is added, so its first activation happens inside
    // AddRequest. The hiding done at creation must not cancel that request.
    object->SetActive(false);
    auto* spinner = object->AddComponent<QVCore::UI::LoadingSpinnerWidget>();
    spinner->SetTurnOnObjects({companion});

    spinner->AddRequest();
    EXPECT_TRUE(object->IsActiveSelf()) << "a request before the first activation is not undone by it";
    EXPECT_TRUE(companion->IsActiveSelf());
    spinner->AddRequest();
    spinner->RemoveRequest();
    EXPECT_TRUE(object->IsActiveSelf());
    spinner->RemoveRequest();
    // One removal more than there were requests. If the count sank to -1, the next AddRequest
    // would only bring it back to 0 and the spinner would stay hidden.
    spinner->RemoveRequest();
    EXPECT_EQ(spinner->GetNumPendingRequests(), 0);
    EXPECT_FALSE(object->IsActiveSelf());
    EXPECT_FALSE(companion->IsActiveSelf());
    spinner->AddRequest();
    EXPECT_TRUE(object->IsActiveSelf()) << "one request shows it again";

    Platform::SceneObject* fresh = Platform::SceneObject::Create("FreshSpinner");
    fresh->AddComponent<QVCore::UI::LoadingSpinnerWidget>();
    EXPECT_FALSE(fresh->IsActiveSelf()) << "hidden at creation";
}

// Rectangles are x, y, width and height, measured from the lower edge. For "notch and bar" the
// lower offset is 96; the top of the area is 96 + 1704 = 1800, which leaves 1920 - 1800 = 120, so
// the upper offset is -120.
TEST(QuorvinCanvasTest, FitsTheRectangleInsideTheSafeArea)
{
    struct Case
    {
        const char* name;
        Platform::Rect safeArea;
        bool useTop;
        bool useBottom;
        glm::vec2 offsetMin;
        glm::vec2 offsetMax;
    };
    // Comparisons with NaN are false, so it can slip through a plain range test. The case that
    // uses it expects both offsets to stay at 0.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const std::vector<Case> cases = {
        {"notch and bar", {0.0f, 96.0f, 1080.0f, 1704.0f}, true, true, {0.0f, 96.0f}, {0.0f, -120.0f}},
        {"top only wanted", {0.0f, 96.0f, 1080.0f, 1704.0f}, true, false, {0.0f, 0.0f}, {0.0f, -120.0f}},
        {"lower edge at 0", {0.0f, 0.0f, 1080.0f, 1800.0f}, true, true, {0.0f, 0.0f}, {0.0f, -120.0f}},
        {"whole screen", {0.0f, 0.0f, 1080.0f, 1920.0f}, true, true, {0.0f, 0.0f}, {0.0f, 0.0f}},
        {"not a number", {0.0f, nan, 1080.0f, nan}, true, true, {0.0f, 0.0f}, {0.0f, 0.0f}},
    };
    for (const Case& testCase : cases)
    {
        TestSupport::TestApp app;
        app.App().Service<Platform::Screen>().SetNativeResolution({1080, 1920, 60});
        app.App().Service<Platform::SafeArea>().SetRect(testCase.safeArea);
        Platform::SceneObject* root = Platform::SceneObject::Create("Root");
        root->AddComponent<Platform::Canvas>();
        Platform::SceneObject* nested = Platform::SceneObject::Create("SafeCanvas", root);
        auto* canvas = nested->AddComponent<Platform::Canvas>();
        // Stretched before fitting, so the anchor checks below show that the fitter moves the
        // offsets and leaves the anchors at the parent's corners.
        QVCore::UI::UITemplateKit::StretchOverParent(*nested);
        auto* fitter = root->AddComponent<QVCore::UI::QuorvinCanvas>();
        fitter->SetCanvas(canvas);
        fitter->SetUseTopSafeArea(testCase.useTop);
        fitter->SetUseBottomSafeArea(testCase.useBottom);
        app.Step();
        Platform::RectangleTransform& rect = canvas->GetRectangleTransform();
        EXPECT_EQ(rect.AnchorMin(), glm::vec2(0.0f)) << testCase.name;
        EXPECT_EQ(rect.AnchorMax(), glm::vec2(1.0f)) << testCase.name;
        EXPECT_NEAR(rect.OffsetMin().y, testCase.offsetMin.y, 1e-3f) << testCase.name;
        EXPECT_NEAR(rect.OffsetMax().y, testCase.offsetMax.y, 1e-3f) << testCase.name;
    }
}

TEST(QuorvinCanvasTest, RefitsWhenTheSafeAreaChangesAndShowsItsBackground)
{
    TestSupport::TestApp app;
    app.App().Service<Platform::Screen>().SetNativeResolution({1080, 1920, 60});
    Platform::SceneObject* root = Platform::SceneObject::Create("Root");
    root->AddComponent<Platform::Canvas>();
    auto* canvas = Platform::SceneObject::Create("SafeCanvas", root)->AddComponent<Platform::Canvas>();
    QVCore::UI::UITemplateKit::StretchOverParent(canvas->Owner());
    auto* background = Platform::SceneObject::Create("Background", root)->AddComponent<Platform::Image>();
    auto* fitter = root->AddComponent<QVCore::UI::QuorvinCanvas>();
    fitter->SetCanvas(canvas);
    fitter->SetBackgroundImage(background);
    app.Step();
    EXPECT_FALSE(background->Owner().IsActiveSelf()) << "no sprite: the background is hidden";
    EXPECT_EQ(canvas->GetRectangleTransform().OffsetMin().y, 0.0f);

    // Nothing is called on the fitter here, so it has to notice the new area during the step. As
    // 60 + 1860 = 1920, only the lower edge has a band.
    app.App().Service<Platform::SafeArea>().SetRect({0.0f, 60.0f, 1080.0f, 1860.0f});
    app.Step();
    EXPECT_NEAR(canvas->GetRectangleTransform().OffsetMin().y, 60.0f, 1e-3f);
}

// A 1080 x 1920 screen whose safe area leaves 96 px at the bottom and 120 px at the top, a root
// canvas, a half-height panel on it, and a nested canvas kept safe by a fitter on its own object.
class QuorvinCanvasHierarchyTest : public ::testing::Test
{
protected:
    static constexpr Platform::Rect NOTCH_AND_BAR{0.0f, 96.0f, 1080.0f, 1704.0f};

    // The final step performs the first fit, so each test starts from offsets of 96 and -120.
    QuorvinCanvasHierarchyTest()
    {
        m_app.App().Service<Platform::Screen>().SetNativeResolution({1080, 1920, 60});
        m_app.App().Service<Platform::SafeArea>().SetRect(NOTCH_AND_BAR);
        m_root = Platform::SceneObject::Create("Root");
        m_root->AddComponent<Platform::Canvas>();
        m_halfPanel = Platform::SceneObject::Create("HalfPanel", m_root);
        QVCore::UI::UITemplateKit::StretchOverParent(*m_halfPanel);
        // Anchored to the lower half of the root, which makes the panel 960 px high.
        Platform::RectangleTransform::Ensure(*m_halfPanel).SetAnchors({0.0f, 0.0f}, {1.0f, 0.5f});
        m_canvas = Platform::SceneObject::Create("SafeCanvas", m_root)->AddComponent<Platform::Canvas>();
        QVCore::UI::UITemplateKit::StretchOverParent(m_canvas->Owner());
        m_fitterObject = Platform::SceneObject::Create("Fitter", m_root);
        m_fitterObject->AddComponent<QVCore::UI::QuorvinCanvas>()->SetCanvas(m_canvas);
        m_app.Step();
    }

    // Whether the lower and upper offsets of the nested canvas are (bottom, top), to a thousandth.
    ::testing::AssertionResult OffsetsAre(float bottom, float top) const
    {
        Platform::RectangleTransform& rect = m_canvas->GetRectangleTransform();
        const float actualBottom = rect.OffsetMin().y;
        const float actualTop = rect.OffsetMax().y;
        if (std::abs(actualBottom - bottom) < 1e-3f && std::abs(actualTop - top) < 1e-3f)
        {
            return ::testing::AssertionSuccess();
        }
        return ::testing::AssertionFailure() << "offsets are (" << actualBottom << ", " << actualTop << ")";
    }

    TestSupport::TestApp m_app;
    Platform::SceneObject* m_root = nullptr;
    Platform::SceneObject* m_halfPanel = nullptr;
    Platform::SceneObject* m_fitterObject = nullptr;
    Platform::Canvas* m_canvas = nullptr;
};

TEST_F(QuorvinCanvasHierarchyTest, RefitsWhenTheCanvasMovesToAnotherParent)
{
    EXPECT_TRUE(OffsetsAre(96.0f, -120.0f));
    // The panel is half as high as the screen, so the bands are halved: 96 x 960 / 1920 = 48 and
    // 120 x 960 / 1920 = 60. Passing false and moving back to the root must restore the first
    // offsets.
    m_canvas->Owner().SetParent(m_halfPanel, false);
    m_app.Step();
    EXPECT_TRUE(OffsetsAre(48.0f, -60.0f)) << "the bands scale with the new parent's height";
    m_canvas->Owner().SetParent(m_root, false);
    m_app.Step();
    EXPECT_TRUE(OffsetsAre(96.0f, -120.0f));
}

TEST_F(QuorvinCanvasHierarchyTest, RefitsAtOnceWhenItBecomesActiveAgain)
{
    m_fitterObject->SetActive(false);
    m_app.App().Service<Platform::SafeArea>().SetRect({0.0f, 60.0f, 1080.0f, 1800.0f});
    m_app.Step();
    EXPECT_TRUE(OffsetsAre(96.0f, -120.0f)) << "an inactive fitter changes nothing";
    m_fitterObject->SetActive(true);
    // There is no step after the activation, so the refit has to be part of it. The area ends at
    // 60 + 1800 = 1860, which leaves 60 px at the top.
    EXPECT_TRUE(OffsetsAre(60.0f, -60.0f));
}

TEST_F(QuorvinCanvasHierarchyTest, RefitsGiveTheSameOffsetsAsAFirstFit)
{
    // Fits to another area and then back to the first one. If the second fit measured the canvas
    // already shrunk to 1920 - 100 - 120 = 1700 px, its lower offset would come out as 96 x 1700 /
    // 1920 = 85 instead of 96.
    for (const Platform::Rect& area : {Platform::Rect{0.0f, 100.0f, 1080.0f, 1700.0f}, NOTCH_AND_BAR})
    {
        m_app.App().Service<Platform::SafeArea>().SetRect(area);
        m_app.Step();
    }
    EXPECT_TRUE(OffsetsAre(96.0f, -120.0f)) << "no drift from measuring an already fitted rectangle";
    m_app.App().Service<Platform::SafeArea>().SetRect({0.0f, 0.0f, 1080.0f, 1920.0f});
    m_app.Step();
    EXPECT_TRUE(OffsetsAre(0.0f, 0.0f)) << "a whole-screen safe area takes the bands away again";
}
}
