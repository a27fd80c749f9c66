/*
 * Checks the clock that counts scaled time since the last replacing scene load, by stepping frames
 * of 0.1 seconds between loads and comparing the sums.
 */
#include <gtest/gtest.h>

#include "platform/engine/SceneManager.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "support/TestApp.h"

namespace {

using Platform::LoadSceneMode;
using Platform::SceneManager;
using Platform::Time;

TEST(TimeSinceLevelLoadTest, CountsScaledTimeFromTheLastSingleLoad)
{
    TestSupport::TestApp app;
    Time::TrackLevelLoads();
    SceneManager::RegisterScene("First", [](Platform::Scene) {});
    SceneManager::RegisterScene("Second", [](Platform::Scene) {});
    SceneManager::RegisterScene("Extra", [](Platform::Scene) {});
    app.Step(10, 0.1);
    EXPECT_NEAR(Time::TimeSinceLevelLoad(), 1.0f, 1e-5f) << "from the start while nothing was loaded";

    SceneManager::LoadScene("First");
    app.Step(5, 0.1);
    EXPECT_NEAR(Time::TimeSinceLevelLoad(), 0.5f, 1e-5f);

    SceneManager::LoadScene("Extra", LoadSceneMode::Additive);
    // The 0.5 from before plus five steps of 0.1 gives 1.0; a restart at the additive load would
    // read 0.5.
    app.Step(5, 0.1);
    EXPECT_NEAR(Time::TimeSinceLevelLoad(), 1.0f, 1e-5f) << "an additive load does not count";

    Time::SetTimeScale(0.5f);
    SceneManager::LoadScene("Second");
    // Four steps of 0.1 at half speed add up to 0.2.
    app.Step(4, 0.1);
    EXPECT_NEAR(Time::TimeSinceLevelLoad(), 0.2f, 1e-5f) << "scaled time, from the end of the loading frame";
    Time::SetTimeScale(1.0f);
}

TEST(TimeSinceLevelLoadTest, NoApplicationReadsZero)
{
    // No TestApp is created here, so the call has to cope without a current application.
    EXPECT_EQ(Time::TimeSinceLevelLoad(), 0.0f);
}

}
