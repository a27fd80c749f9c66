#include <string>
#include <vector>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "support/TestApp.h"

namespace {

// The shared fixture turns an engine error that a test did not declare into a failure of that test,
// and lets declared or taken errors through; each case ends one fixture and looks at what it left.
TEST(TestAppTest, AnUndeclaredEngineErrorFailsTheTestWithItsText)
{
    EXPECT_NONFATAL_FAILURE(
        {
            TestSupport::TestApp app;
            app->ReportError("stray fault in a hook");
        },
        "unexpected engine error: stray fault in a hook");
}

TEST(TestAppTest, OnlyTheErrorsThatWereNotDeclaredFail)
{
    EXPECT_NONFATAL_FAILURE(
        {
            TestSupport::TestApp app;
            app.ExpectError("declared");
            app->ReportError("a declared fault");
            app->ReportError("another fault");
        },
        "unexpected engine error: another fault");
}

TEST(TestAppTest, DeclaredAndTakenErrorsPass)
{
    TestSupport::TestApp app;
    app.ExpectError("routine fault");
    app->ReportError("routine fault in Wait");
    app->ReportError("routine fault again");
    app->ReportError("taken fault");
    const std::vector<std::string> taken = app.TakeErrors();
    ASSERT_EQ(taken.size(), 3u);
    EXPECT_EQ(taken[2], "taken fault");
    EXPECT_TRUE(app.Errors().empty());
    app->ReportError("routine fault after the take");
}

}
