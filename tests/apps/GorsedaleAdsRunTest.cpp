#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "apps/gorsedale/HostOptions.h"
#include "tests/apps/GorsedaleProcess.h"
#include "tests/core/Startup/StartupTestApp.h"

namespace
{

using GorsedaleTest::RunGorsedale;
using GorsedaleTest::SummaryValue;

TEST(GorsedaleAdsRun, TheFillFlagIsParsedAndRefusedWhenUnknown)
{
    std::string error;
    const auto options = ParseHostOptions({"--ads-fill", "none"}, error);
    ASSERT_TRUE(options);
    EXPECT_EQ(options->adsFill, "none");
    EXPECT_FALSE(ParseHostOptions({"--ads-fill", "sometimes"}, error));
    EXPECT_EQ(error, "--ads-fill needs ok, none or fail");
}

// Two minutes of frames: with a fill one banner loads and stays (there is no promo banner to take
// its place); without one the loads back off and the summary counts their failures.
TEST(GorsedaleAdsRun, TheSummaryCountsAdvertRequestsShowsFailuresAndBannerLoads)
{
    struct Case
    {
        const char* fill;
        bool bannerLoaded;
        bool failures;
    };
    for (const Case& c : {Case{"ok", true, false}, Case{"none", false, true}, Case{"fail", false, true}})
    {
        SCOPED_TRACE(c.fill);
        StartupTest::DataDir dir;
        const auto run = RunGorsedale(dir, std::string("--frames 7200 --backend offline --ads-fill ") + c.fill);
        ASSERT_EQ(run.exitCode, 0) << run.output;
        EXPECT_GE(std::stoi(SummaryValue(run.output, "advert requests")), 3);
        EXPECT_EQ(SummaryValue(run.output, "advert shows"), "0");
        EXPECT_EQ(SummaryValue(run.output, "banner loads"), c.bannerLoaded ? "1" : "0");
        EXPECT_EQ(std::stoi(SummaryValue(run.output, "advert failures")) > 0, c.failures);
    }
}

}
