/*
 * Checks how the host picks its back-end and what it then does with it: embedded, none at all, or
 * one at a given address over http or https. The option parser is called directly, while the other
 * tests run the whole host and compare its summary with traces it cannot fake, such as the files
 * in the data directory and the request counts of a server held by the test. Running twice on one
 * directory separates creating a player from fetching a saved one. Request counts add up over all
 * runs against the same server, so the later checks expect totals.
 */
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "apps/gorsedale/HostBackend.h"
#include "support/TestCertificates.h"
#include "tests/apps/GorsedaleProcess.h"
#include "tests/core/Startup/StartupTestApp.h"

namespace
{

using GorsedaleTest::RunGorsedale;
using GorsedaleTest::RunResult;
using GorsedaleTest::SeparateBackend;
using GorsedaleTest::SummaryValue;

TEST(HostBackendOptionTest, ReadsTheBackEndChoice)
{
    // In a refused row `kind` and `address` are fillers, since they are compared only when the
    // parser returns a choice.
    struct Case
    {
        const char* value;
        bool accepted;
        HostBackendChoice::Kind kind;
        const char* address;
    };
    const std::vector<Case> cases = {
        {"embedded", true, HostBackendChoice::Kind::Embedded, ""},
        {"offline", true, HostBackendChoice::Kind::Offline, ""},
        {"http://127.0.0.1:8470", true, HostBackendChoice::Kind::Address, "http://127.0.0.1:8470/"},
        {"https://backend.example:9443/v1/", true, HostBackendChoice::Kind::Address,
         "https://backend.example:9443/v1/"},
        // Plain http leaves the machine only encrypted.
        {"http://backend.example/", false, HostBackendChoice::Kind::Embedded, ""},
        {"ftp://127.0.0.1/", false, HostBackendChoice::Kind::Embedded, ""},
        {"Embedded", false, HostBackendChoice::Kind::Embedded, ""},
        {"", false, HostBackendChoice::Kind::Embedded, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.value);
        std::string error;
        const std::optional<HostBackendChoice> choice = ParseHostBackend(c.value, error);
        ASSERT_EQ(choice.has_value(), c.accepted) << error;
        if (choice)
        {
            EXPECT_EQ(choice->kind, c.kind);
            EXPECT_EQ(choice->address, c.address);
        }
        else
        {
            // The error has to name the flag, so that a user can tell which argument was refused.
            EXPECT_NE(error.find("--backend"), std::string::npos);
        }
    }
}

TEST(GorsedaleBackendRunTest, ABadBackEndAddressStopsBeforeBooting)
{
    StartupTest::DataDir dir;
    // This is the plain http address to another machine that the parser refuses. Exit code 2 is
    // the one for bad arguments, and the small frame count keeps the run short should the address
    // ever be accepted.
    const RunResult result = RunGorsedale(dir, "--frames 5 --backend http://backend.example/");
    EXPECT_EQ(result.exitCode, 2) << result.output;
    EXPECT_NE(result.output.find("--backend"), std::string::npos) << result.output;
}

TEST(GorsedaleBackendRunTest, OfflineSendsNothing)
{
    StartupTest::DataDir dir;
    const RunResult result = RunGorsedale(dir, "--frames 300 --backend offline");
    EXPECT_EQ(result.exitCode, 0) << result.output;
    EXPECT_EQ(SummaryValue(result.output, "backend"), "offline") << result.output;
    EXPECT_EQ(SummaryValue(result.output, "backend requests sent"), "0") << result.output;
    EXPECT_EQ(SummaryValue(result.output, "player"), "none") << result.output;
    // The embedded back-end keeps its database under this name, so a missing file shows that it
    // was not quietly started.
    EXPECT_FALSE(std::filesystem::exists(dir.Data() / "gorsedale-backend.sqlite"));
}

TEST(GorsedaleBackendRunTest, TheEmbeddedBackEndCreatesThePlayerThenServesItAgain)
{
    StartupTest::DataDir dir;
    // Without a --backend flag the host uses the embedded back-end.
    const RunResult first = RunGorsedale(dir, "--frames 600");
    ASSERT_EQ(first.exitCode, 0) << first.output;
    // Only the start is compared, because the port after the last colon is not known beforehand.
    EXPECT_EQ(SummaryValue(first.output, "backend").rfind("embedded http://127.0.0.1:", 0), 0u) << first.output;
    EXPECT_EQ(SummaryValue(first.output, "player"), "created") << first.output;
    EXPECT_EQ(SummaryValue(first.output, "backend answers failed"), "0") << first.output;

    const RunResult second = RunGorsedale(dir, "--frames 600");
    ASSERT_EQ(second.exitCode, 0) << second.output;
    EXPECT_EQ(SummaryValue(second.output, "player"), "fetched") << second.output;

    // The back-end's own log, in the data directory, shows both runs' player requests.
    std::ifstream logFile(dir.Data() / "gorsedale-backend.log");
    std::vector<std::string> log;
    for (std::string line; std::getline(logFile, line);)
    {
        log.push_back(line);
    }
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.front(), "POST /users 201");
    // The log spans both runs, so one single creation means the second run reused the saved
    // player. That the creation is also the first line shows the second run did not overwrite the
    // log.
    EXPECT_EQ(std::count(log.begin(), log.end(), "POST /users 201"), 1);
    // The player's id in the middle of the path differs from run to run, so only the two ends of
    // the line are matched.
    EXPECT_NE(std::find_if(log.begin(), log.end(),
                           [](const std::string& line) {
                               return line.starts_with("GET /users/") && line.ends_with(" 200");
                           }),
              log.end());
}

TEST(GorsedaleBackendRunTest, AGivenAddressIsTheOneUsed)
{
    SeparateBackend server;
    ASSERT_TRUE(server.Started());
    StartupTest::DataDir dir;
    const RunResult first = server.Run(dir, "--frames 600");
    EXPECT_EQ(first.exitCode, 0) << first.output;
    EXPECT_EQ(SummaryValue(first.output, "backend"), server.BaseAddress()) << first.output;
    EXPECT_EQ(SummaryValue(first.output, "player"), "created") << first.output;
    // With an address given, the embedded back-end must stay out of it, and its database file
    // would give it away.
    EXPECT_FALSE(std::filesystem::exists(dir.Data() / "gorsedale-backend.sqlite"));
    EXPECT_EQ(server.Server().RequestCount("POST", "users"), 1u);

    const RunResult second = server.Run(dir, "--frames 600");
    EXPECT_EQ(SummaryValue(second.output, "player"), "fetched") << second.output;
    // Still 1 after two runs: the server counts over its whole life, so the second run added no
    // creation.
    EXPECT_EQ(server.Server().RequestCount("POST", "users"), 1u);
    EXPECT_GE(server.Server().RequestCount("GET", "users"), 1u);
}

TEST(GorsedaleBackendRunTest, AnHttpsBackEndIsUsedOnlyWithItsAuthorityTrusted)
{
    StartupTest::DataDir dir;
    // The certificates go beside the data directory and not in it, which keeps them apart from the
    // game's own files.
    const TestSupport::TestCertificates certificates =
        TestSupport::TestCertificates::Make(dir.Data().parent_path() / "tls");
    SeparateBackend server({.certificateFile = certificates.serverCertificate, .keyFile = certificates.serverKey});
    ASSERT_TRUE(server.Started());

    // No authority is given here, so the server's certificate cannot be verified. The game still
    // has to exit with 0, since a back-end it cannot use is not an error of the run.
    const RunResult refused = server.Run(dir, "--frames 300");
    EXPECT_EQ(refused.exitCode, 0) << refused.output;
    EXPECT_EQ(SummaryValue(refused.output, "player"), "none") << refused.output;
    EXPECT_EQ(server.Server().RequestCount(), 0u) << "no request may pass an untrusted certificate";

    // The directory is the one of the refused run. That run got no player, so this one reports
    // "created" and not "fetched".
    const RunResult trusted =
        server.Run(dir, "--frames 300 --backend-ca '" + certificates.caCertificate.string() + "'");
    EXPECT_EQ(trusted.exitCode, 0) << trusted.output;
    EXPECT_EQ(SummaryValue(trusted.output, "player"), "created") << trusted.output;
    EXPECT_EQ(server.Server().RequestCount("POST", "users"), 1u);
}

}
