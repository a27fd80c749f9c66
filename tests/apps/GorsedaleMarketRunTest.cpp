#include <string>

#include <gtest/gtest.h>

#include "tests/apps/GorsedaleProcess.h"
#include "tests/core/Startup/StartupTestApp.h"

namespace
{

using GorsedaleTest::RunResult;
using GorsedaleTest::SeparateBackend;
using GorsedaleTest::SummaryValue;

// The host against a back-end started apart, as `gorsedale-backend --port N` would run it, with
// the shipped fixtures: its "home" offer shows on the start screen once the catalogue and the
// offer's picture are on the device (the first run fetches them, the second shows the offer).
TEST(GorsedaleMarketRunTest, TheStartScreenShowsTheHomeOfferFromTheBackEnd)
{
    SeparateBackend backend;
    ASSERT_TRUE(backend.Started());
    StartupTest::DataDir dir;
    // Past the first-time stage, whose start screen asks for no offer.
    const std::string arguments = "--frames 600 --start-at 1:0";

    const RunResult first = backend.Run(dir, arguments);
    ASSERT_EQ(first.exitCode, 0) << first.output;
    EXPECT_EQ(SummaryValue(first.output, "market coin balance"), "300") << first.output;
    EXPECT_EQ(SummaryValue(first.output, "market journal pending"), "0") << first.output;

    const RunResult second = backend.Run(dir, arguments);
    ASSERT_EQ(second.exitCode, 0) << second.output;
    EXPECT_EQ(SummaryValue(second.output, "visible pop-up"), "QVMarket.UI.SpecialOfferPopup") << second.output;
    EXPECT_EQ(SummaryValue(second.output, "market coin balance"), "300") << second.output;
    EXPECT_EQ(SummaryValue(second.output, "market journal pending"), "0") << second.output;

    backend.Stop();
    for (const char* request : {"GET /bank 200", "GET /currencies 200", "GET /inventory-items 200",
                                "GET /inventory 200", "GET /products 200", "GET /market-images/starter_bundle.png 200"})
    {
        EXPECT_TRUE(backend.Logged(request)) << request;
    }
}

}
