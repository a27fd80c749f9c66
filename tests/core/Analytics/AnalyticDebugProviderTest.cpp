/*
 * Checks the on-screen log of analytics calls. Calls made on the provider become lines of a text
 * label, which is placed under a canvas found by its object name; the tests read that label and
 * the provider's list of fired events. Display depends on a static switch, which the fixture turns
 * on before each test and off after it.
 */
#include "core/Analytics/AnalyticDebugProvider.h"

#include <gtest/gtest.h>

#include "platform/engine/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/TextLabel.h"
#include "support/TestApp.h"

namespace
{

using QVAnalytics::Analytics::AnalyticDebugProvider;

class AnalyticDebugProviderTest : public ::testing::Test
{
protected:
    void SetUp() override { AnalyticDebugProvider::EnableOnScreenDebug(true); }
    // The switch is static and outlives the fixture, so leaving it on would carry over into later
    // tests.
    void TearDown() override { AnalyticDebugProvider::EnableOnScreenDebug(false); }

    TestSupport::TestApp m_app;
};

TEST_F(AnalyticDebugProviderTest, PrintsEachCallNewestFirstOnTheDebugCanvasForTenSeconds)
{
    Platform::SceneObject* canvas = Platform::SceneObject::Create(AnalyticDebugProvider::CANVAS_OBJECT_NAME);
    canvas->AddComponent<Platform::Canvas>();
    AnalyticDebugProvider provider;

    Dynamic::Table parameters;
    parameters.Set("level", Dynamic(3));
    parameters.Set("mode", Dynamic("hard"));
    // A null parameter is still printed, as the word null, rather than left out.
    parameters.Set("extra", Dynamic());
    provider.StartSession();
    provider.LogEventInternal("level_start", &parameters);
    provider.LogErrorEventInternal("load", "timeout");

    Platform::SceneObject* labelObject = Platform::SceneObject::Find(AnalyticDebugProvider::OBJECT_NAME);
    ASSERT_NE(labelObject, nullptr);
    EXPECT_EQ(labelObject->Parent(), canvas);
    auto* label = labelObject->GetComponent<Platform::TextLabel>();
    ASSERT_NE(label, nullptr);
    // The last call comes first, and parameters follow the event name in the order they were set.
    EXPECT_EQ(label->GetText(), "ERROR EVENT: load, timeout\n"
                                "level_start:- level = 3:- mode = hard:- extra = null\n"
                                "START SESSION\n");

    // The three earlier lines are now past their ten seconds. The same label is reused, so the
    // pointer taken above still shows the new text.
    m_app.Step(600);  // 12 s at the fixture's frame time
    provider.StopTimedEventInternal("ride");
    EXPECT_EQ(label->GetText(), "STOP TIMED EVENT: ride\n");
    EXPECT_EQ(provider.FiredEvents().size(), 1u);
}

TEST_F(AnalyticDebugProviderTest, ShowsNothingWithoutTheCanvasOrWhileDisabled)
{
    AnalyticDebugProvider provider;
    provider.LogAdEventInternal("interstitial_shown");
    EXPECT_EQ(Platform::SceneObject::Find(AnalyticDebugProvider::OBJECT_NAME), nullptr);

    AnalyticDebugProvider::EnableOnScreenDebug(false);
    Platform::SceneObject::Create(AnalyticDebugProvider::CANVAS_OBJECT_NAME)->AddComponent<Platform::Canvas>();
    provider.FlushSession();
    EXPECT_EQ(Platform::SceneObject::Find(AnalyticDebugProvider::OBJECT_NAME), nullptr);
    // Two calls were made on this provider, one without a canvas and one while disabled, yet just
    // one is in the list.
    EXPECT_EQ(provider.FiredEvents().size(), 1u);
}

}
