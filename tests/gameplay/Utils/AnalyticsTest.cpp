#include "gameplay/Utils/Analytics.h"

#include <gtest/gtest.h>

#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "support/TestApp.h"

namespace
{

TEST(GameplayAnalyticsTest, SetsTheFrameRateAndRunsWithoutAnyAnalyticsService)
{
    TestSupport::TestApp app;
    Platform::Time::SetTargetFrameRate(30);
    Platform::SceneObject::Create("Analytics")->AddComponent<QVGameplay::Analytics>();
    EXPECT_EQ(Platform::Time::TargetFrameRate(), 60);
    app.Step(2);
    app->SetPaused(true);
    app->SetPaused(false);
}

}
