/*
 * Checks the analytics, social, attribution and crash services together with the configuration and
 * the recorder they share. Keys come from the configuration, calls are written to the recorder,
 * and the fixture collects the recorder's log lines. Start-up and completions are delayed by a
 * scripted number of frames, so the tests look at the state before and after stepping the app.
 * Events sent before a service is ready are counted as lost, not kept for later. The tests also
 * cover masking of keys, failed starts and the limit on stored records.
 */
#include "platform/engine/Application.h"
#include "platform/sdk/AttributionSdk.h"
#include "platform/sdk/CrashReporter.h"
#include "platform/sdk/GameAnalyticsSdk.h"
#include "platform/sdk/SdkConfiguration.h"
#include "platform/sdk/SdkRecorder.h"
#include "platform/sdk/SocialSdk.h"
#include "platform/storage/FileSystem.h"

#include "support/TestApp.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Covers the forms the parser has to handle: a comment, spaces around the equals sign or none,
// spaces at both ends of a line, and a line with no equals sign at all.
constexpr const char* PLACEHOLDER_KEYS = "# placeholders, never real keys\n"
                                         "gameanalytics.game_key = GAMEKEY-PLACEHOLDER\n"
                                         "  gameanalytics.secret_key=SECRET-PLACEHOLDER  \n"
                                         "social.app_id = APPID-PLACEHOLDER\n"
                                         "social.client_token = TOKEN-PLACEHOLDER\n"
                                         "attribution.api_key = ABCDEFGHIJKLMNOPQRSTUVWXYZ012345\n"
                                         "line without an equals sign\n";

class SdkStandInsTest : public ::testing::Test {
protected:
    SdkStandInsTest()
    {
        // The keys are loaded before the sink is set and before any service is started, so the
        // recorder has keys to mask from the first collected line on.
        m_app->Service<Platform::SdkConfiguration>().LoadText(PLACEHOLDER_KEYS);
        m_app->Service<Platform::SdkRecorder>().SetLogSink([this](const std::string& line) { m_log.push_back(line); });
    }

    // Joins the lines with a line break after each, so one search covers the whole log and a match
    // cannot arise from the end of one line and the start of the next.
    std::string WholeLog() const
    {
        std::string all;
        for (const auto& line : m_log) {
            all += line + "\n";
        }
        return all;
    }

    TestSupport::TestApp m_app;
    std::vector<std::string> m_log;
};

TEST_F(SdkStandInsTest, ConfigurationReadsAFileOutsideTheSourceAndSkipsCommentsAndJunk)
{
    const std::filesystem::path file = m_app->Config().dataDir / "sdk.cfg";
    ASSERT_TRUE(Platform::FileSystem::WriteAllText(file, "social.app_id = FROM-FILE\n# x = y\n").Ok());
    auto& configuration = m_app->Service<Platform::SdkConfiguration>();
    // The source line has spaces before the key and after the value; both are trimmed.
    EXPECT_EQ(configuration.Value(Platform::SdkConfiguration::GAME_ANALYTICS_SECRET_KEY), "SECRET-PLACEHOLDER");
    EXPECT_TRUE(configuration.LoadFile(file));
    // The file sets a key that the text had already set, and the later value wins.
    EXPECT_EQ(configuration.Value(Platform::SdkConfiguration::SOCIAL_APP_ID), "FROM-FILE");
    // This line does contain an equals sign, so it is the leading # that must keep it out.
    EXPECT_FALSE(configuration.Has("# x"));
    EXPECT_FALSE(configuration.Has("line without an equals sign"));
    EXPECT_FALSE(configuration.LoadFile(m_app->Config().dataDir / "missing.cfg"));
}

TEST_F(SdkStandInsTest, NoKeyOrTokenReachesTheLogEvenWhenACallerPassesOne)
{
    m_app->Service<Platform::GameAnalyticsSdk>().Initialize();
    auto& social = m_app->Service<Platform::SocialSdk>();
    social.Init({}, [] {});
    social.ActivateApp(social.AppId());
    // Here the key is an argument of the call itself, so it must be masked on its way into the
    // record.
    m_app->Service<Platform::AttributionSdk>().GetInstance("ABCDEFGHIJKLMNOPQRSTUVWXYZ012345").Connect();
    // A careless caller puts a secret into an event name or a log line.
    m_app->Service<Platform::GameAnalyticsSdk>().NewDesignEvent("leak:SECRET-PLACEHOLDER");
    m_app->Service<Platform::CrashReporter>().Log("token TOKEN-PLACEHOLDER");

    const std::string log = WholeLog();
    for (const char* secret : {"GAMEKEY-PLACEHOLDER", "SECRET-PLACEHOLDER", "TOKEN-PLACEHOLDER",
                               "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345", "APPID-PLACEHOLDER"}) {
        EXPECT_EQ(log.find(secret), std::string::npos) << secret << " in\n" << log;
    }
    // Just the secret part is replaced: "leak:SECRET-PLACEHOLDER" becomes "leak:***", which leaves
    // the rest of the event readable.
    EXPECT_NE(log.find("GameAnalytics NewDesignEvent(leak:***)"), std::string::npos) << log;
    // Stored calls can be read without going through the log, so their arguments are searched as
    // well.
    for (const auto& call : m_app->Service<Platform::SdkRecorder>().Calls()) {
        for (const auto& argument : call.arguments) {
            EXPECT_EQ(argument.find("GAMEKEY-PLACEHOLDER"), std::string::npos);
            EXPECT_EQ(argument.find("ABCDEFGHIJKLMNOPQRSTUVWXYZ012345"), std::string::npos);
        }
    }
}

TEST_F(SdkStandInsTest, GameAnalyticsDropsEventsUntilItsScriptedLateStart)
{
    auto& sdk = m_app->Service<Platform::GameAnalyticsSdk>();
    sdk.SetInitializeDelayFrames(2);
    sdk.Initialize();
    // Sent while the two-frame delay is running: the event is dropped and counted, and does not
    // appear later among the design events.
    sdk.NewDesignEvent("too_early");
    m_app->StepFrame(0.02);
    EXPECT_FALSE(sdk.IsInitialized());
    m_app->StepFrame(0.02);
    ASSERT_TRUE(sdk.IsInitialized());
    sdk.NewProgressionEvent(Platform::GAProgressionStatus::Complete, "Level_1", "Stage_2", "Level_Progress", 7);
    sdk.NewDesignEvent("on_time", 1.5f);

    EXPECT_EQ(sdk.DroppedEventCount(), 1);
    ASSERT_EQ(sdk.DesignEvents().size(), 1u);
    EXPECT_EQ(sdk.DesignEvents()[0].eventId, "on_time");
    EXPECT_EQ(sdk.DesignEvents()[0].value, 1.5f);
    ASSERT_EQ(sdk.ProgressionEvents().size(), 1u);
    EXPECT_EQ(sdk.ProgressionEvents()[0].score, 7);
}

TEST_F(SdkStandInsTest, GameAnalyticsWithoutKeysNeverStarts)
{
    // A separate app is needed because the fixture's own already has the keys loaded.
    TestSupport::TestApp bare;
    auto& sdk = bare->Service<Platform::GameAnalyticsSdk>();
    sdk.Initialize();
    EXPECT_FALSE(sdk.HasKeys());
    EXPECT_FALSE(sdk.IsInitialized());
}

TEST_F(SdkStandInsTest, SocialCompletionArrivesLateOnceAndMayReportAFailedStart)
{
    struct Case {
        const char* name;
        bool succeeds;
        bool initialised;
    };
    for (const Case& c : {Case{"success", true, true}, Case{"failure", false, false}}) {
        SCOPED_TRACE(c.name);
        // Each case gets its own app, so that events and counts from the first do not carry over
        // into the second.
        TestSupport::TestApp app;
        app->Service<Platform::SdkConfiguration>().LoadText(PLACEHOLDER_KEYS);
        auto& social = app->Service<Platform::SocialSdk>();
        social.SetInitializeDelayFrames(3);
        social.SetInitializeSucceeds(c.succeeds);
        int completions = 0;
        social.Init({.locale = "en_US"}, [&] { ++completions; });
        social.LogAppEvent("before");
        // Two of the three delay frames pass without a completion. The next five go well beyond
        // the third, which would show a completion that came twice.
        app->StepFrames(2, 0.02);
        EXPECT_EQ(completions, 0);
        app->StepFrames(5, 0.02);
        EXPECT_EQ(completions, 1);
        EXPECT_EQ(social.IsInitialized(), c.initialised);
        social.LogAppEvent("after", 2.0f, {{"k", Platform::SdkValue{std::int64_t{4}}}});
        EXPECT_EQ(social.AppEvents().size(), c.initialised ? 1u : 0u);
        // "before" is refused in both cases because the start is still pending. "after" is refused
        // too when the start failed, so the count is 1 on success and 2 on failure.
        EXPECT_EQ(social.RefusedEventCount(), c.initialised ? 1 : 2);
        EXPECT_EQ(social.LastInitOptions().locale, "en_US");
    }
}

TEST_F(SdkStandInsTest, AttributionKeepsOneInstancePerKeyAndRecordsConversionValues)
{
    auto& sdk = m_app->Service<Platform::AttributionSdk>();
    auto& first = sdk.GetInstance("ABCDEFGHIJKLMNOPQRSTUVWXYZ012345");
    // Addresses are compared: the same key must return the same object, not an equal copy.
    EXPECT_EQ(&sdk.GetInstance("ABCDEFGHIJKLMNOPQRSTUVWXYZ012345"), &first);
    EXPECT_TRUE(first.IsKeyWellFormed());
    first.Connect();
    first.UpdateConversionValue(3);
    first.UpdateConversionValue(5);
    EXPECT_EQ(first.ConnectCount(), 1);
    // Each conversion value is kept in order; a later one does not replace the earlier.
    EXPECT_EQ(first.ConversionValues(), (std::vector<std::int32_t>{3, 5}));

    auto& other = sdk.GetInstance("lower-case-key");
    EXPECT_NE(&other, &first);
    // A badly formed key still gets an instance of its own, which counts towards the total; it is
    // just marked as not well formed.
    EXPECT_FALSE(other.IsKeyWellFormed());
    EXPECT_EQ(sdk.InstanceCount(), 2u);
    EXPECT_EQ(m_app->Service<Platform::SdkRecorder>().CountOf("Attribution", "UpdateConversionValue"), 2);
}

TEST_F(SdkStandInsTest, CrashReporterAnswersItsDependencyCheckWithTheScriptedStatus)
{
    auto& reporter = m_app->Service<Platform::CrashReporter>();
    reporter.SetDependencyStatus(Platform::CrashReporterDependencyStatus::UnavailableMissing);
    reporter.SetDependencyCheckDelayFrames(1);
    std::vector<Platform::CrashReporterDependencyStatus> answers;
    reporter.CheckAndFixDependenciesAsync([&](auto status) { answers.push_back(status); });
    // The answer must not arrive inside the call itself; it comes with the next frame, as the
    // delay is 1.
    EXPECT_TRUE(answers.empty());
    m_app->StepFrame(0.02);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_STREQ(Platform::CrashReporterDependencyStatusName(answers[0]), "UnavailableMissing");
    // With a dependency missing, taking the default instance must fail.
    EXPECT_FALSE(reporter.TakeDefaultInstance());

    reporter.Log("NewPlayerError code: 500, status: none");
    reporter.ReportError("NewPlayerError");
    // Log lines and reported errors are kept in separate lists, so neither call adds to the
    // other's.
    EXPECT_EQ(reporter.LogLines(), std::vector<std::string>{"NewPlayerError code: 500, status: none"});
    EXPECT_EQ(reporter.Reports(), std::vector<std::string>{"NewPlayerError"});
}

TEST_F(SdkStandInsTest, CompletionsScheduledByACompletionWaitForALaterFrame)
{
    auto& recorder = m_app->Service<Platform::SdkRecorder>();
    std::vector<int> order;
    recorder.Schedule(1, [&] {
        order.push_back(1);
        recorder.Schedule(1, [&] { order.push_back(2); });
    });
    // Scheduled second but with delay 0, so it must run ahead of the one with delay 1.
    recorder.Schedule(0, [&] { order.push_back(0); });
    m_app->StepFrame(0.02);
    // Completion 2 is scheduled while the first frame runs its completions. Its delay counts from
    // there, so it waits for the next frame and does not run in the same pass.
    EXPECT_EQ(order, (std::vector<int>{0, 1}));
    m_app->StepFrame(0.02);
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(recorder.PendingCount(), 0u);
}

TEST_F(SdkStandInsTest, ALongRunKeepsOnlyTheNewestRecords)
{
    auto& recorder = m_app->Service<Platform::SdkRecorder>();
    // An empty sink replaces the fixture's, so m_log does not grow with each record of the loop.
    recorder.SetLogSink({});
    // The loop includes the limit itself and so writes one record more than may be kept. The last
    // argument equals the limit, which proves that old records give way and not the newest.
    for (std::size_t i = 0; i <= Platform::MAX_RECORDED_ENTRIES; ++i) {
        recorder.Record("Test", "Call", {std::to_string(i)});
    }
    EXPECT_LE(recorder.Calls().size(), Platform::MAX_RECORDED_ENTRIES);
    EXPECT_EQ(recorder.Calls().back().arguments.at(0), std::to_string(Platform::MAX_RECORDED_ENTRIES));
}

}
