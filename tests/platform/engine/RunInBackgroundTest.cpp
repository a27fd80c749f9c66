#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/Application.h"
#include "platform/engine/RunInBackground.h"

namespace {

TEST(RunInBackgroundTest, OffUntilSwitchedAndEverySwitchIsRecordedPerApplication)
{
    {
        Platform::Application app;
        EXPECT_FALSE(Platform::RunInBackground::Get());
        // Reading never makes the setting, so a host can tell that nobody asked.
        EXPECT_EQ(app.FindService<Platform::RunInBackground>(), nullptr);

        Platform::RunInBackground::Set(true);
        Platform::RunInBackground::Set(true);
        EXPECT_TRUE(Platform::RunInBackground::Get());
        Platform::RunInBackground::Set(false);
        EXPECT_FALSE(Platform::RunInBackground::Get());
        EXPECT_EQ(app.Service<Platform::RunInBackground>().Switches(), (std::vector<bool>{true, true, false}));
    }
    // A fresh application starts off again, and without one nothing is set or read.
    Platform::RunInBackground::Set(true);
    EXPECT_FALSE(Platform::RunInBackground::Get());
    Platform::Application fresh;
    EXPECT_FALSE(Platform::RunInBackground::Get());
}

}
