#include "core/Analytics/AnalyticLocalStorage.h"
#include "core/Analytics/AnalyticsHandler.h"
#include "core/Analytics/TarnicProvider.h"
#include "core/Debugging/PlatformLog.h"
#include "core/Zazoruze.h"
#include "platform/sdk/GameAnalyticsSdk.h"
#include "platform/sdk/SdkConfiguration.h"
#include "platform/sdk/SocialSdk.h"
#include "platform/storage/FileSystem.h"
#include "platform/storage/PreferenceStore.h"
#include "records/GameSettings/FrameworkSettings.h"
#include "records/GameSettings/GameSettingsEvents.h"
#include "records/GameSettings/GameSettingsManager.h"

#include "core/CoreTestApp.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{

using QVAnalytics::Analytics::AnalyticLocalStorage;
using QVAnalytics::Analytics::AnalyticsHandler;
using QVAnalytics::Analytics::Param;
using QVAnalytics::Analytics::ProgressPhase;
using QVAnalytics::Analytics::ProgressState;
using QVAnalytics::Analytics::TarnicProvider;
using QVGameSettings::GameSettings::AnalyticsSamplingSettings;
using QVGameSettings::GameSettings::GameSettings;
using QVGameSettings::GameSettings::GameSettingsEvents;
using QVGameSettings::GameSettings::GameSettingsManager;

// Hands out the same shared document on each call, so a test that keeps a pointer to its sampling
// settings can edit them later and have the edit seen at the next read.
class DocumentDelegate : public GameSettingsManager::IDelegate
{
public:
    explicit DocumentDelegate(std::shared_ptr<GameSettings> document) : m_document(std::move(document)) {}
    std::shared_ptr<GameSettings> GetGameSettings() override { return m_document; }

private:
    std::shared_ptr<GameSettings> m_document;
};

// Builds one sampling rule for the named providers. A white list lets through only its events and
// a black list holds back only its events: with events {"a"}, the first passes a and stops b, the
// second does the reverse.
std::shared_ptr<AnalyticsSamplingSettings::List> SamplingList(bool isWhiteList, std::vector<std::string> providers,
                                                              std::vector<std::string> events)
{
    auto list = std::make_shared<AnalyticsSamplingSettings::List>();
    list->isWhiteList = isWhiteList;
    list->providers = std::move(providers);
    list->events = std::move(events);
    return list;
}

class NamedEventAnalyticsTest : public ::testing::Test
{
protected:
    NamedEventAnalyticsTest()
    {
        // Placeholders: the stand-ins only test that keys are present.
        m_app->Service<Platform::SdkConfiguration>().LoadText("gameanalytics.game_key = GAME-KEY-PLACEHOLDER\n"
                                                              "gameanalytics.secret_key = SECRET-PLACEHOLDER\n"
                                                              "social.app_id = APP-ID-PLACEHOLDER\n"
                                                              "social.client_token = TOKEN-PLACEHOLDER\n");
        // Each upload adds one element to m_batches, so its size counts uploads and its order is
        // the order of sending.
        m_handler =
            std::make_shared<AnalyticsHandler>([this](const Dynamic::List& events) { m_batches.push_back(events); });
    }

    // Puts a settings document in force, as the settings manager hands it out.
    void UseSettings(std::shared_ptr<AnalyticsSamplingSettings> sampling)
    {
        auto document = std::make_shared<GameSettings>();
        document->analitycsSamplingSettings = std::move(sampling);
        DocumentDelegate delegate(document);
        // Kept in a fixture member so that the manager lives on after this function returns, for
        // as long as the test uses it.
        m_settingsManager = std::make_shared<GameSettingsManager>();
        m_settingsManager->Initialise(&delegate);
        QVCore::Zazoruze::InitialiseGameSettingsZazoruze(m_settingsManager);
    }

    // Uses at(), so asking for a batch that was never uploaded throws instead of reading past the
    // end.
    std::vector<std::string> EventTypes(std::size_t batch) const
    {
        std::vector<std::string> names;
        for (const Dynamic& record : m_batches.at(batch))
        {
            names.emplace_back(record["event_type"].AsString());
        }
        return names;
    }

    std::vector<std::string> DesignEventIds()
    {
        std::vector<std::string> ids;
        for (const auto& event : m_app->Service<Platform::GameAnalyticsSdk>().DesignEvents())
        {
            ids.push_back(event.eventId);
        }
        return ids;
    }

    // Names that reached the social sink. Comparing them with the uploaded batches shows whether
    // an event was dropped altogether or held back from one sink.
    std::vector<std::string> AppEventNames()
    {
        std::vector<std::string> names;
        for (const auto& event : m_app->Service<Platform::SocialSdk>().AppEvents())
        {
            names.push_back(event.name);
        }
        return names;
    }

    // First member, so it is destroyed after the handler and the settings manager, which use its
    // services.
    CoreTest::TestApp m_app;
    std::shared_ptr<GameSettingsManager> m_settingsManager;
    std::shared_ptr<AnalyticsHandler> m_handler;
    std::vector<Dynamic::List> m_batches;
};

TEST_F(NamedEventAnalyticsTest, RecordsCarryFilteredParametersInKeyOrder)
{
    m_handler->Initialize(std::string("player-1"));
    m_handler->SendEvent("x");
    // The slash, the hyphen and the space in the value each turn into an underscore, giving
    // a_b_c_d.
    m_handler->SendEvent("level_start", "where", Dynamic("a/b-c d"));
    m_handler->SendEvent("coins", std::vector<Param>{{"amount", Dynamic(12)}, {"shop", Dynamic("big shop")}});
    m_handler->FlushSession();

    ASSERT_EQ(m_batches.size(), 1u);
    const Dynamic::List& records = m_batches[0];
    ASSERT_EQ(records.size(), 3u);
    std::vector<std::string> keys;
    // Walks the table itself, since looking fields up by name would not reveal a change in their
    // order.
    for (const auto& [key, value] : *records[0].AsTable())
    {
        keys.emplace_back(key);
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"order", "device_time_ms", "event_type", "parameters",
                                              "cumulative_session_time"}));
    // An event sent without parameters still has the field, holding null, so the set of keys stays
    // the same.
    EXPECT_TRUE(records[0]["parameters"].IsNull());
    // No frames are stepped in this test, so the clock still reads the app's start time.
    EXPECT_EQ(records[0]["device_time_ms"].AsInt64(), CoreTest::TestApp::EPOCH_MILLISECONDS);
    EXPECT_EQ(records[1]["parameters"]["where"].AsString(), "a_b_c_d");
    EXPECT_EQ(records[2]["parameters"]["amount"].AsInt32(), 12);
    EXPECT_EQ(records[2]["parameters"]["shop"].AsString(), "big_shop");
    for (std::int32_t i = 0; i < 3; ++i)
    {
        EXPECT_EQ(records[i]["order"].AsInt32(), i);
    }
}

TEST_F(NamedEventAnalyticsTest, ParameterNamedTwiceDropsTheEventAndLogsOneLine)
{
    std::vector<std::string> lines;
    // The sink writes to a local vector by reference, so the previous sink has to be put back
    // before the test ends.
    const auto previous =
        QVCore::Debugging::SetPlatformLogSink([&](std::string_view line) { lines.emplace_back(line); });
    m_handler->Initialize(std::string("player-1"));
    m_handler->SendEvent("twice", std::vector<Param>{{"a", Dynamic(1)}, {"a", Dynamic(2)}});
    m_handler->FlushSession();
    QVCore::Debugging::SetPlatformLogSink(previous);

    // The flush after the rejected event uploads nothing: an empty cache does not produce an empty
    // batch.
    EXPECT_TRUE(m_batches.empty());
    EXPECT_TRUE(AppEventNames().empty());
    ASSERT_EQ(lines.size(), 1u);
    // Searching backwards from position 0 can match only at the start, so this tests for a prefix
    // and leaves the rest of the message free.
    EXPECT_EQ(lines[0].rfind("Analytic event twice with Param array contained errors. ", 0), 0u) << lines[0];
}

TEST_F(NamedEventAnalyticsTest, ThirtiethRecordUploadsOneBatchAndTheNextStartsAFreshCache)
{
    m_handler->Initialize(std::string("player-1"));
    // Events e0 to e29 make up the first batch, which goes out without a flush when the thirtieth
    // is recorded; e30 is left alone in the new cache.
    for (std::int32_t i = 0; i < 31; ++i)
    {
        m_handler->SendEvent("e" + std::to_string(i));
    }
    ASSERT_EQ(m_batches.size(), 1u);
    ASSERT_EQ(m_batches[0].size(), 30u);
    EXPECT_EQ(m_batches[0][0]["order"].AsInt32(), 0);
    EXPECT_EQ(m_batches[0][29]["order"].AsInt32(), 29);

    // The argument tells whether the app is pausing, so false means it is coming back and must not
    // send the waiting record.
    m_handler->DoOnApplicationPause(false);
    EXPECT_EQ(m_batches.size(), 1u) << "resume flushes nothing";
    m_handler->DoOnApplicationPause(true);
    ASSERT_EQ(m_batches.size(), 2u);
    ASSERT_EQ(m_batches[1].size(), 1u);
    // The order number runs on across batches: the second one starts at 30, not at 0.
    EXPECT_EQ(m_batches[1][0]["order"].AsInt32(), 30);
}

TEST_F(NamedEventAnalyticsTest, PagesWaitOnDiskUntilAPlayerIdIsKnown)
{
    auto& preferences = m_app->Service<Platform::PreferenceStore>();
    // With no player id a flush writes its records to a page file instead of uploading them. Two
    // flushes give pages 0 and 1, and the preference holds the number of pages, 2.
    m_handler->Initialize(std::nullopt);
    m_handler->SendEvent("first");
    m_handler->FlushSession();
    m_handler->SendEvent("second");
    m_handler->FlushSession();
    EXPECT_TRUE(m_batches.empty());
    EXPECT_EQ(preferences.GetInt(AnalyticLocalStorage::PREFS_KEY), 2);
    EXPECT_TRUE(Platform::FileSystem::Exists(AnalyticLocalStorage::PagePath(0)));
    EXPECT_TRUE(Platform::FileSystem::Exists(AnalyticLocalStorage::PagePath(1)));

    // The settings update is what triggers sending the pages; it must leave both files and count
    // untouched while there is no id.
    GameSettingsEvents::SendGameSettingsUpdatedEvent();
    EXPECT_TRUE(m_batches.empty()) << "no player id: the pages stay";
    EXPECT_EQ(preferences.GetInt(AnalyticLocalStorage::PREFS_KEY), 2);

    m_handler->SetUserId(std::string("player-1"));
    GameSettingsEvents::SendGameSettingsUpdatedEvent();
    // Each page becomes a batch of its own, oldest first; pages are not merged.
    ASSERT_EQ(m_batches.size(), 2u);
    EXPECT_EQ(EventTypes(0), std::vector<std::string>{"first"});
    EXPECT_EQ(EventTypes(1), std::vector<std::string>{"second"});
    // Once sent, the files are removed and the count returns to 0. If either stayed behind, the
    // same events could be sent again.
    EXPECT_FALSE(Platform::FileSystem::Exists(AnalyticLocalStorage::PagePath(0)));
    EXPECT_FALSE(Platform::FileSystem::Exists(AnalyticLocalStorage::PagePath(1)));
    EXPECT_EQ(preferences.GetInt(AnalyticLocalStorage::PREFS_KEY), 0);
}

TEST_F(NamedEventAnalyticsTest, PagesGoOutAheadOfTheFirstLiveBatchAndSurviveARestart)
{
    m_handler->Initialize(std::nullopt);
    m_handler->SendEvent("offline");
    m_handler->FlushSession();

    // A new process: the count comes back from the preference store.
    auto restarted =
        std::make_shared<AnalyticsHandler>([this](const Dynamic::List& events) { m_batches.push_back(events); });
    // The old handler goes before the new one is initialised, so only the page file and the stored
    // count link the two.
    m_handler.reset();
    restarted->Initialize(std::string("player-1"));
    // Starting with a known id sends the waiting page at once, without a settings update, and so
    // ahead of any live event.
    ASSERT_EQ(m_batches.size(), 1u);
    EXPECT_EQ(EventTypes(0), std::vector<std::string>{"offline"});
    restarted->SendEvent("online");
    restarted->FlushSession();
    ASSERT_EQ(m_batches.size(), 2u);
    EXPECT_EQ(EventTypes(1), std::vector<std::string>{"online"});
}

TEST_F(NamedEventAnalyticsTest, ReinitialisingDropsTheEarlierPageStoreSubscription)
{
    m_handler->Initialize(std::nullopt);
    m_handler->SendEvent("kept");
    m_handler->Initialize(std::nullopt);  // the old sink's cache goes out as a page
    m_handler->SetUserId(std::string("player-1"));
    // If the first initialisation's subscription were still active, this one event would be
    // answered twice and the page could go out twice.
    GameSettingsEvents::SendGameSettingsUpdatedEvent();
    ASSERT_EQ(m_batches.size(), 1u) << "one page, sent once";
    EXPECT_EQ(EventTypes(0), std::vector<std::string>{"kept"});
}

TEST_F(NamedEventAnalyticsTest, SamplingListsFilterPerSinkButNotProgression)
{
    struct Case
    {
        const char* name;
        bool isWhiteList;
        std::vector<std::string> events;
        std::vector<std::string> gaDesignEvents;
    };
    // The third case guards the empty list: read literally, a white list with no events would
    // block everything, but it has to let both a and b through.
    const std::vector<Case> cases = {
        {"white list", true, {"a"}, {"a"}},
        {"black list", false, {"a"}, {"b"}},
        {"empty events change nothing", true, {}, {"a", "b"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CoreTest::TestApp app;
        app->Service<Platform::SdkConfiguration>().LoadText(
            "gameanalytics.game_key = G\ngameanalytics.secret_key = S\nsocial.app_id = A\n");
        auto sampling = std::make_shared<AnalyticsSamplingSettings>();
        sampling->samplingLists.push_back(SamplingList(c.isWhiteList, {"GA"}, c.events));
        auto document = std::make_shared<GameSettings>();
        document->analitycsSamplingSettings = sampling;
        DocumentDelegate delegate(document);
        auto manager = std::make_shared<GameSettingsManager>();
        manager->Initialise(&delegate);
        QVCore::Zazoruze::InitialiseGameSettingsZazoruze(manager);
        AnalyticsHandler handler([](const Dynamic::List&) {});
        handler.Initialize(std::string("player-1"));

        handler.SendAdEvent("a");
        handler.SendAdEvent("b");
        handler.SendProgressionEvent(1, 1, ProgressPhase::LEVEL_PROGRESS, ProgressState::START, -1);

        const auto& ga = app->Service<Platform::GameAnalyticsSdk>();
        std::vector<std::string> design;
        for (const auto& event : ga.DesignEvents())
        {
            design.push_back(event.eventId);
        }
        EXPECT_EQ(design, c.gaDesignEvents);
        // The progression event is on no list, yet it must arrive even under the white list that
        // passes only a.
        EXPECT_EQ(ga.ProgressionEvents().size(), 1u);
        // The list names GA alone, so both ad events still reach the social sink.
        EXPECT_EQ(app->Service<Platform::SocialSdk>().AppEvents().size(), 2u) << "the social sink is unrestricted";
    }
}

TEST_F(NamedEventAnalyticsTest, SamplingListsHoldPlainEventsBackFromTheNamedSinksOnly)
{
    auto sampling = std::make_shared<AnalyticsSamplingSettings>();
    // Tarnic is the name the lists use for the back end, so only a is uploaded.
    sampling->samplingLists.push_back(SamplingList(true, {"Tarnic"}, {"a"}));
    // One list may name several providers, and a name that matches no sink is ignored. The social
    // sink loses a and keeps b.
    sampling->samplingLists.push_back(SamplingList(false, {"Facebook", "Unknown"}, {"a"}));
    UseSettings(sampling);
    m_handler->Initialize(std::string("player-1"));
    m_handler->SendEvent("a");
    m_handler->SendEvent("b");
    m_handler->FlushSession();

    ASSERT_EQ(m_batches.size(), 1u);
    EXPECT_EQ(EventTypes(0), std::vector<std::string>{"a"});
    EXPECT_EQ(AppEventNames(), std::vector<std::string>{"b"});
}

TEST_F(NamedEventAnalyticsTest, SamplingListsFromTheFirstUpdateOnlyStayInForce)
{
    auto sampling = std::make_shared<AnalyticsSamplingSettings>();
    UseSettings(sampling);
    m_handler->Initialize(std::string("player-1"));
    // The handler was initialised with no lists, so the first update after that can still bring
    // them in; it blocks a.
    sampling->samplingLists.push_back(SamplingList(false, {"GA"}, {"a"}));
    GameSettingsEvents::SendGameSettingsUpdatedEvent();
    // Edits the same shared settings object that the handler read from. The second update must not
    // pick this up: a stays blocked and b passes, so the result is b and not a.
    sampling->samplingLists.clear();
    sampling->samplingLists.push_back(SamplingList(false, {"GA"}, {"b"}));
    GameSettingsEvents::SendGameSettingsUpdatedEvent();

    m_handler->SendAdEvent("a");
    m_handler->SendAdEvent("b");
    EXPECT_EQ(DesignEventIds(), std::vector<std::string>{"b"});
}

TEST_F(NamedEventAnalyticsTest, RecordingSwitchedOffLetsOnlyMandatoryEventsReachTheBackEnd)
{
    auto sampling = std::make_shared<AnalyticsSamplingSettings>();
    sampling->tarnicMandatoryEvents = {"must"};
    UseSettings(sampling);
    // Written before the handler is initialised, so that it starts with recording already off.
    m_app->Service<Platform::PreferenceStore>().SetInt(AnalyticsHandler::PREF_RECORDANALYTICS, 0);
    m_handler->Initialize(std::string("player-1"));
    m_handler->SendEvent("must");
    m_handler->SendEvent("optional");
    m_handler->FlushSession();

    ASSERT_EQ(m_batches.size(), 1u);
    EXPECT_EQ(EventTypes(0), std::vector<std::string>{"must"});
    // The switch concerns the back end alone; the social sink receives both events.
    EXPECT_EQ(AppEventNames(), (std::vector<std::string>{"must", "optional"}));

    // Turning recording on stores 1 in the preference and takes effect without another
    // initialisation: the next optional event is uploaded.
    m_handler->SetPlayerRecordTarnicAnalytics(true);
    EXPECT_EQ(m_app->Service<Platform::PreferenceStore>().GetInt(AnalyticsHandler::PREF_RECORDANALYTICS), 1);
    m_handler->SendEvent("optional");
    m_handler->FlushSession();
    ASSERT_EQ(m_batches.size(), 2u);
    EXPECT_EQ(EventTypes(1), std::vector<std::string>{"optional"});
}

TEST_F(NamedEventAnalyticsTest, ProgressionEventsNameTheirPartsAndStatus)
{
    m_handler->Initialize(std::nullopt);
    // Level 3 and stage 2 become Level_3 and Stage_2, and a score of -1 means that no score is
    // attached.
    m_handler->SendProgressionEvent(3, 2, ProgressPhase::LEVEL_PROGRESS, ProgressState::FAIL, -1);
    m_handler->SendProgressionEvent(4, 1, ProgressPhase::FIGHT_WITH_BOSS, ProgressState::COMPLETE, 250);
    m_handler->SendProgressionEvent(4, 2, ProgressPhase::LEVEL_PROGRESS, ProgressState::START, 0);

    const auto& events = m_app->Service<Platform::GameAnalyticsSdk>().ProgressionEvents();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].status, Platform::GAProgressionStatus::Fail);
    EXPECT_EQ(events[0].progression01, "Level_3");
    EXPECT_EQ(events[0].progression02, "Stage_2");
    EXPECT_EQ(events[0].progression03, "Level_Progress");
    EXPECT_FALSE(events[0].score.has_value());
    EXPECT_EQ(events[1].status, Platform::GAProgressionStatus::Complete);
    EXPECT_EQ(events[1].progression03, "Fight_With_Boss");
    EXPECT_EQ(events[1].score, 250);
    EXPECT_EQ(events[2].status, Platform::GAProgressionStatus::Start);
    // Zero is a real score and has to be passed on, so a missing score can't be detected by
    // testing for 0.
    EXPECT_EQ(events[2].score, 0);
}

TEST_F(NamedEventAnalyticsTest, DisabledEventsStillFlush)
{
    m_handler->Initialize(std::string("player-1"));
    m_handler->SendEvent("before");
    // Disabling stops new events, progression included, but records taken before stay cached and
    // the later flush still uploads them.
    m_handler->EnableEvents(false);
    m_handler->SendEvent("while_disabled");
    m_handler->SendProgressionEvent(1, 1, ProgressPhase::LEVEL_PROGRESS, ProgressState::START, -1);
    m_handler->FlushSession();

    ASSERT_EQ(m_batches.size(), 1u);
    EXPECT_EQ(EventTypes(0), std::vector<std::string>{"before"});
    EXPECT_TRUE(m_app->Service<Platform::GameAnalyticsSdk>().ProgressionEvents().empty());
}

TEST_F(NamedEventAnalyticsTest, SocialSinkDropsEventsUntilItsLateStartCompletes)
{
    auto& social = m_app->Service<Platform::SocialSdk>();
    social.SetInitializeDelayFrames(3);
    m_handler->Initialize(std::string("player-1"));
    // The social SDK is still starting, so its sink discards this event for good; it is not queued
    // and does not appear after the start.
    m_handler->SendEvent("early");
    m_app->StepFrames(3, CoreTest::TestApp::FRAME_SECONDS);
    EXPECT_EQ(social.ActivationCount(), 1);
    m_handler->SendEvent("late", "count", Dynamic(2));

    ASSERT_EQ(social.AppEvents().size(), 1u);
    EXPECT_EQ(social.AppEvents()[0].name, "late");
    // The integer arrives as the 64-bit alternative of the parameter variant; asking std::get for
    // another type would throw.
    EXPECT_EQ(std::get<std::int64_t>(social.AppEvents()[0].parameters.at("count")), 2);
    EXPECT_FALSE(social.AppEvents()[0].valueToSum.has_value());
}

TEST_F(NamedEventAnalyticsTest, HubForwardsToTheRegisteredHandler)
{
    // Registered before it is initialised. The calls below go through the hub, while the flush is
    // made on the handler directly, which shows that both reach the same cache.
    QVCore::Zazoruze::InitialiseAnalyticsZazoruze(m_handler, nullptr);
    m_handler->Initialize(std::string("player-1"));
    QVCore::Zazoruze::Analytics()->SendEvent("hub", "p", Dynamic("x y"));
    // Leaves out the score argument, which the hub's method therefore has to supply by default.
    QVCore::Zazoruze::Analytics()->SendProgressionEvent(1, 2, ProgressPhase::LEVEL_PROGRESS, ProgressState::COMPLETE);
    m_handler->FlushSession();

    ASSERT_EQ(m_batches.size(), 1u);
    EXPECT_EQ(m_batches[0][0]["parameters"]["p"].AsString(), "x_y");
    EXPECT_EQ(m_app->Service<Platform::GameAnalyticsSdk>().ProgressionEvents().size(), 1u);
}

}
