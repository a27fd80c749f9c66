/*
 * Covers how the host picks its SDK keys file and what it does with it. The option tests call the
 * parser in this process, with the environment variable set by a guard that restores it. The run
 * tests start the real host with a keys file, then compare its call log with its summary, or check
 * that a missing file stops it.
 */
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "apps/gorsedale/HostOptions.h"
#include "apps/gorsedale/HostSdk.h"
#include "platform/sdk/SdkConfiguration.h"
#include "tests/apps/GorsedaleProcess.h"
#include "tests/core/Startup/StartupTestApp.h"

namespace
{

using GorsedaleTest::RunGorsedale;
using GorsedaleTest::RunResult;

// Sets the keys-file variable for one test and puts back what was there.
class SdkConfigVariable
{
public:
    explicit SdkConfigVariable(const char* value)
    {
        // The value is copied into a string because the pointer from getenv may no longer be valid
        // after setenv or unsetenv changes the variable.
        if (const char* previous = std::getenv(Platform::SdkConfiguration::ENVIRONMENT_VARIABLE))
        {
            m_previous = previous;
        }
        // Null removes the variable, while an empty string leaves it set but empty; the cases
        // below need both.
        if (value != nullptr)
        {
            ::setenv(Platform::SdkConfiguration::ENVIRONMENT_VARIABLE, value, 1);
        }
        else
        {
            ::unsetenv(Platform::SdkConfiguration::ENVIRONMENT_VARIABLE);
        }
    }
    ~SdkConfigVariable()
    {
        if (m_previous)
        {
            ::setenv(Platform::SdkConfiguration::ENVIRONMENT_VARIABLE, m_previous->c_str(), 1);
        }
        else
        {
            ::unsetenv(Platform::SdkConfiguration::ENVIRONMENT_VARIABLE);
        }
    }

private:
    // Empty when the variable was not set at all, so the destructor removes it rather than leaving
    // it set to an empty string.
    std::optional<std::string> m_previous;
};

std::string ReadAll(const std::filesystem::path& path)
{
    // A file that cannot be opened gives an empty string, not an error, so callers have to check
    // that something was read.
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// The number after "sdk calls: " in the host's output, or -1 without that line.
long SdkCallsLine(const std::string& output)
{
    const std::string prefix = "sdk calls: ";
    const std::size_t at = output.find(prefix);
    // strtol stops at the first character that is not a digit, so the rest of the output does no
    // harm. The -1 keeps a missing line apart from a count of 0.
    return at == std::string::npos ? -1 : std::strtol(output.c_str() + at + prefix.size(), nullptr, 10);
}

TEST(GorsedaleSdkTest, KeysFileComesFromTheFlagElseTheVariable)
{
    struct Case
    {
        const char* variable;
        std::vector<std::string> args;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {nullptr, {}, ""},
        {"", {}, ""},
        {"/keys/from-env.cfg", {}, "/keys/from-env.cfg"},
        {"/keys/from-env.cfg", {"--sdk-config", "/keys/flag.cfg"}, "/keys/flag.cfg"},
        {nullptr, {"--frames", "3", "--sdk-config", "k.cfg"}, "k.cfg"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.expected);
        // Lives for one pass of the loop, so each case starts from the surrounding environment and
        // not from the case before.
        SdkConfigVariable variable(c.variable);
        std::string error;
        const std::optional<HostOptions> options = ParseHostOptions(c.args, error);
        ASSERT_TRUE(options) << error;
        EXPECT_EQ(options->sdkConfig, std::filesystem::path(c.expected));
    }

    // With the variable removed, the outcome rests on the flag alone: an empty value and a missing
    // value are both refused.
    SdkConfigVariable variable(nullptr);
    std::string error;
    EXPECT_FALSE(ParseHostOptions({"--sdk-config", ""}, error));
    EXPECT_EQ(error, "--sdk-config needs a file");
    EXPECT_FALSE(ParseHostOptions({"--sdk-config"}, error));
    EXPECT_NE(HostUsage().find("--sdk-config FILE"), std::string::npos);
}

TEST(GorsedaleSdkTest, RunLogsEveryStandInCallWithoutTheKeys)
{
    StartupTest::DataDir dir;
    const std::filesystem::path keys = dir.Data().parent_path() / "sdk-keys.cfg";
    const std::vector<std::string> secrets = {"ga-game-7f3a9c", "ga-secret-51be02", "social-app-88d1",
                                              "social-token-c0ffee", "attribution-key-4d2e6b"};
    {
        // The block closes the stream, which writes out the keys before the host starts.
        std::ofstream file(keys);
        file << "# test keys\n"
             << Platform::SdkConfiguration::GAME_ANALYTICS_GAME_KEY << " = " << secrets[0] << "\n"
             << Platform::SdkConfiguration::GAME_ANALYTICS_SECRET_KEY << " = " << secrets[1] << "\n"
             << Platform::SdkConfiguration::SOCIAL_APP_ID << " = " << secrets[2] << "\n"
             << Platform::SdkConfiguration::SOCIAL_CLIENT_TOKEN << " = " << secrets[3] << "\n"
             << Platform::SdkConfiguration::ATTRIBUTION_API_KEY << " = " << secrets[4] << "\n";
    }

    const RunResult result = RunGorsedale(dir, "--frames 60 --backend offline --sdk-config '" + keys.string() + "'");
    ASSERT_EQ(result.exitCode, 0) << result.output;
    const std::string log = ReadAll(dir.Data() / HostSdk::CALL_LOG);
    // The log holds one call per line, so counting newlines gives the number the summary should
    // report.
    std::size_t logLines = 0;
    for (char c : log)
    {
        logLines += c == '\n' ? 1 : 0;
    }
    // An empty or absent log would pass the search for keys below without proving anything.
    EXPECT_GT(logLines, 0u) << result.output;
    EXPECT_EQ(SdkCallsLine(result.output), static_cast<long>(logLines)) << result.output;
    EXPECT_NE(result.output.find("sdk config: " + keys.string()), std::string::npos) << result.output;
    for (const std::string& secret : secrets)
    {
        // Both the log and the captured stdout and stderr are searched, for the key values only;
        // the path of the keys file is expected in the output.
        EXPECT_EQ(log.find(secret), std::string::npos) << secret << "\n" << log;
        EXPECT_EQ(result.output.find(secret), std::string::npos) << secret;
    }
}

TEST(GorsedaleSdkTest, UnreadableKeysFileStopsTheHost)
{
    StartupTest::DataDir dir;
    const std::filesystem::path missing = dir.Data().parent_path() / "no-such-keys.cfg";
    const RunResult result = RunGorsedale(dir, "--frames 5 --backend offline --sdk-config '" + missing.string() + "'");
    // The argument itself is well formed, so the code is 1 and not the 2 of a refused command
    // line.
    EXPECT_EQ(result.exitCode, 1) << result.output;
    EXPECT_NE(result.output.find("cannot read the SDK keys file"), std::string::npos) << result.output;
    // The summary line is absent, so the host ended before reporting any calls.
    EXPECT_EQ(SdkCallsLine(result.output), -1);
}

}
