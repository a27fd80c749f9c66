/*
 * Adds the analytics component to a scene object, lets the app run a few steps and then asks the
 * SDK services and their call recorder what was started. Service settings are made before the
 * component is added, so that its start already sees them.
 */
#include "gameplay/Utils/Analytics.h"

#include <gtest/gtest.h>

#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/sdk/CrashReporter.h"
#include "platform/sdk/SdkConfiguration.h"
#include "platform/sdk/SdkRecorder.h"
#include "platform/sdk/SocialSdk.h"
#include "support/TestApp.h"

namespace
{

TEST(GameplayAnalyticsTest, StartsTheServicesAndReportsAnActivationAtStartAndOnEveryResume)
{
    TestSupport::TestApp app;
    app->Service<Platform::SdkConfiguration>().Set(Platform::SdkConfiguration::SOCIAL_APP_ID, "APP-PLACEHOLDER");
    // Starts from another rate, so that the 60 read below can only come from the component, which
    // sets it before the first step.
    Platform::Time::SetTargetFrameRate(30);
    Platform::SceneObject::Create("Analytics")->AddComponent<QVGameplay::Analytics>();
    EXPECT_EQ(Platform::Time::TargetFrameRate(), 60);
    app.Step(5);

    auto& recorder = app->Service<Platform::SdkRecorder>();
    EXPECT_EQ(recorder.CountOf("GameAnalytics", "Initialize"), 1);
    EXPECT_TRUE(app->Service<Platform::SocialSdk>().IsInitialized());
    EXPECT_EQ(recorder.CountOf("Social", "ActivateApp"), 1);
    EXPECT_TRUE(app->Service<Platform::CrashReporter>().HasDefaultInstance());

    // The resume adds one activation to the one reported at the start, making 2.
    app->SetPaused(true);
    app->SetPaused(false);
    EXPECT_EQ(recorder.CountOf("Social", "ActivateApp"), 2);
}

TEST(GameplayAnalyticsTest, AnUnavailableCrashReporterKeepsNoInstanceAndAFailedSocialStartReportsNothing)
{
    TestSupport::TestApp app;
    app->Service<Platform::SdkConfiguration>().Set(Platform::SdkConfiguration::SOCIAL_APP_ID, "APP-PLACEHOLDER");
    app->Service<Platform::CrashReporter>().SetDependencyStatus(
        Platform::CrashReporterDependencyStatus::UnavailableMissing);
    app->Service<Platform::SocialSdk>().SetInitializeSucceeds(false);
    Platform::SceneObject::Create("Analytics")->AddComponent<QVGameplay::Analytics>();
    app.Step(5);
    // The resume is a second chance to report, so the count of 0 covers both the start and the
    // resume.
    app->SetPaused(true);
    app->SetPaused(false);

    EXPECT_FALSE(app->Service<Platform::CrashReporter>().HasDefaultInstance());
    EXPECT_EQ(app->Service<Platform::SdkRecorder>().CountOf("Social", "ActivateApp"), 0);
}
}
