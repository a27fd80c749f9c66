#include <algorithm>
#include <mutex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "apps/gorsedale-backend/LoopbackBackend.h"
#include "tests/apps/GorsedaleProcess.h"
#include "tests/core/Startup/StartupTestApp.h"

namespace
{

using GorsedaleTest::RunGorsedale;
using GorsedaleTest::RunResult;
using GorsedaleTest::SummaryValue;

// The host against a back-end started apart, as `gorsedale-backend --port N` would run it, with
// the shipped fixtures: its "home" offer shows on the start screen once the catalogue and the
// offer's picture are on the device (the first run fetches them, the second shows the offer).
TEST(GorsedaleMarketRunTest, TheStartScreenShowsTheHomeOfferFromTheBackEnd)
{
    std::mutex mutex;
    std::vector<std::string> log;
    GorsedaleBackend::LoopbackBackendOptions options;
    options.log = [&](const std::string& line) {
        const std::lock_guard<std::mutex> lock(mutex);
        log.push_back(line);
    };
    GorsedaleBackend::LoopbackBackend backend(std::move(options));
    std::string error;
    ASSERT_TRUE(backend.Start(error)) << error;
    StartupTest::DataDir dir;
    // Past the first-time stage, whose start screen asks for no offer.
    const std::string arguments = "--backend " + backend.BaseAddress() + " --frames 600 --start-at 1:0";

    const RunResult first = RunGorsedale(dir, arguments);
    ASSERT_EQ(first.exitCode, 0) << first.output;
    EXPECT_EQ(SummaryValue(first.output, "market coin balance"), "300") << first.output;
    EXPECT_EQ(SummaryValue(first.output, "market journal pending"), "0") << first.output;

    const RunResult second = RunGorsedale(dir, arguments);
    ASSERT_EQ(second.exitCode, 0) << second.output;
    EXPECT_EQ(SummaryValue(second.output, "visible pop-up"), "QVMarket.UI.SpecialOfferPopup") << second.output;
    EXPECT_EQ(SummaryValue(second.output, "market coin balance"), "300") << second.output;
    EXPECT_EQ(SummaryValue(second.output, "market journal pending"), "0") << second.output;

    backend.Stop();
    const std::lock_guard<std::mutex> lock(mutex);
    for (const char* request : {"GET /bank 200", "GET /currencies 200", "GET /inventory-items 200",
                                "GET /inventory 200", "GET /products 200", "GET /market-images/starter_bundle.png 200"})
    {
        EXPECT_NE(std::find(log.begin(), log.end(), request), log.end()) << request;
    }
}

}
