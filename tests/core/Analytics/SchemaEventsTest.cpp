/*
 * Runs schema events through a manager from the rig and reads what was logged back from its debug
 * sink. Closed events go to the sink when logged, while open events stay with the manager until
 * they are closed, displaced or swept up by a pause. Time moves only when a test advances s_now,
 * which makes time stamps and session timeouts exact. Several checks compare the whole list of
 * logged types, so an extra event at start or pause breaks them.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/Analytics/Schemas/AdSchemas.h"
#include "core/Analytics/Schemas/ClosedSchemas.h"
#include "core/Analytics/Schemas/OpenSchemas.h"
#include "core/Analytics/Schemas/SchemaPopUpReporter.h"
#include "core/SaveData/FrameworkBuckets.h"
#include "core/Utils/VendorID.h"
#include "platform/engine/SceneObject.h"
#include "tests/core/Analytics/SchemaTestRig.h"

namespace
{

using namespace QVAnalytics::Analytics;
using SchemaTest::SchemaRig;
namespace P = AnalyticParameterTypes;

class SchemaEventsTest : public SchemaRig
{
};

TEST_F(SchemaEventsTest, EveryEventCarriesTheCommonKeysWithTheirTypes)
{
    auto manager = StartManager();
    GameLevelProgressSchema event(3, 1, GameLevelProgressSchema::ProgressState::COMPLETE);
    // Time passes between building the event and asking for its table. The creation time stays at
    // the epoch value and the submission time is 250 ms later, which shows that the latter is
    // taken when the table is requested.
    s_now += 250;
    const Dynamic::Table& data = event.GetDataDictionary();

    EXPECT_TRUE(data.Find("event_info_created")->IsInt64());
    EXPECT_EQ(data.Find("event_info_created")->AsInt64(), CoreTest::TestApp::EPOCH_MILLISECONDS);
    EXPECT_EQ(data.Find("event_info_submitted")->AsInt64(), CoreTest::TestApp::EPOCH_MILLISECONDS + 250);
    EXPECT_TRUE(data.Find("event_info_timezone_offset")->IsInt32());
    EXPECT_EQ(data.Find("event_info_timezone_offset")->AsInt32(), 0);
    EXPECT_TRUE(data.Find("app_session_id")->IsInt64());
    EXPECT_EQ(Text(data, "game_session_id"), AnalyticsManager::GetGameSessionID().value_or("<none>"));
    EXPECT_EQ(Text(data, "game_session_id").size(), 32u);
    EXPECT_EQ(Text(data, "game_info_id"), "gorsedale");
    EXPECT_EQ(Text(data, "game_player_id"), "");
    EXPECT_EQ(Text(data, "app_install_id"), "");
    EXPECT_EQ(Text(data, "game_vendor_id"), QVCore::Utils::VendorID::get());
    EXPECT_EQ(Text(data, "event_info_type"), "game_level_progress");
    EXPECT_EQ(data.Find("game_level_value")->AsInt32(), 3);
    EXPECT_EQ(data.Find("game_stage_value")->AsInt32(), 1);
    EXPECT_EQ(Text(data, "game_stage_context"), "complete");
    // A closed event has no join key.
    EXPECT_EQ(data.Find("event_join_id"), nullptr);
}

// A setter takes a value only if its type is exactly that of the key; nothing is widened, narrowed
// or parsed. A refused write leaves the key as it was, which means absent if it was never set.
TEST_F(SchemaEventsTest, ValuesOfTheWrongTypeAreDroppedAndTheRestKept)
{
    GenericEvent event("probe");
    // Remembers the value set at construction, so that the refused write below can be shown to
    // leave it in place.
    const std::int64_t created = event.GetDictValue<P::EventInfoCreated, std::int64_t>();
    event.SetDictValue<P::EventInfoCreated>(std::int32_t{1});       // 32-bit into a 64-bit key
    event.SetDictValue<P::GameLevelValue>(std::int64_t{7});         // 64-bit into a 32-bit key
    event.SetDictValue<P::GameStageValue>(std::string("2"));        // text into an int key
    event.SetDictValue<P::GameStageDistance>(2.5);                  // double into a float key
    event.SetDictValue<P::GameItemType>(Dynamic(std::int32_t{4}));  // a dynamic of another kind
    // An empty optional writes nothing, so the key does not appear even as an empty text.
    event.SetDictValue<P::GameItemContext>(std::optional<std::string>());
    event.SetDictValue<P::GameStageScore>(std::int32_t{9});
    event.SetDictValue<P::AppAdPublisherRevenue>(0.25);
    // A dynamic is judged by the kind it holds: this bool fits its key, whereas the integer given
    // to GameItemType above does not.
    event.SetDictValue<P::GameStageRewardUsed>(Dynamic(true));

    const Dynamic::Table& data = event.GetDataDictionary();
    EXPECT_EQ(data.Find("event_info_created")->AsInt64(), created);
    for (const char* dropped :
         {"game_level_value", "game_stage_value", "game_stage_distance", "game_item_type", "game_item_context"})
    {
        EXPECT_EQ(data.Find(dropped), nullptr) << dropped;
    }
    EXPECT_EQ(data.Find("game_stage_score")->AsInt32(), 9);
    EXPECT_TRUE(data.Find("app_ad_publisher_revenue")->IsDouble());
    EXPECT_TRUE(data.Find("game_stage_reward_used")->AsBool());
    // A read of another value type than the key's gives the default.
    EXPECT_EQ((event.GetDictValue<P::GameStageScore, std::int64_t>()), 0);
}

// The index becomes the end of the key, so SetIntParam(0, 1) stores 1 under "generic_int_0".
// Indices 5 and -1 lie outside the range and are ignored without affecting the valid call that
// follows.
TEST_F(SchemaEventsTest, GenericParametersTakeIndicesZeroToFourPerType)
{
    GenericEvent event("bank");
    event.SetIntParam(5, 1);
    event.SetIntParam(-1, 1);
    event.SetIntParam(0, 1);
    event.SetStringParam(0, "a");
    event.SetFloatParam(4, 1.5f);
    event.SetBoolParam(3, true);
    const Dynamic::Table& data = event.GetDataDictionary();
    EXPECT_EQ(data.Find("generic_int_0")->AsInt32(), 1);
    EXPECT_EQ(Text(data, "generic_string_0"), "a");
    EXPECT_EQ(data.Find("generic_float_4")->AsFloat(), 1.5f);
    EXPECT_TRUE(data.Find("generic_bool_3")->AsBool());
    EXPECT_EQ(data.Find("generic_int_5"), nullptr);
    EXPECT_EQ(data.Find("generic_int_-1"), nullptr);
}

TEST_F(SchemaEventsTest, SessionIdSurvivesShortPausesAndChangesAfterLongOnes)
{
    auto manager = StartManager();
    const std::string first = AnalyticsManager::GetGameSessionID().value_or("");
    ASSERT_FALSE(first.empty());

    // The start of the suspend is announced before the pause, and its end before the resume. Both
    // rounds keep this order and differ in the time away alone.
    manager->AppSuspendHasBegun(true);
    manager->DoOnApplicationPause(true);
    // A pause of exactly the timeout still keeps the session. The second round is one millisecond
    // longer and gets a new id, so the limit itself belongs to the short side.
    s_now += AnalyticsManager::SESSION_TIMEOUT_MS;
    manager->AppSuspendHasBegun(false);
    manager->DoOnApplicationPause(false);
    EXPECT_EQ(AnalyticsManager::GetGameSessionID(), first);

    manager->AppSuspendHasBegun(true);
    manager->DoOnApplicationPause(true);
    s_now += AnalyticsManager::SESSION_TIMEOUT_MS + 1;
    manager->AppSuspendHasBegun(false);
    manager->DoOnApplicationPause(false);
    const std::string second = AnalyticsManager::GetGameSessionID().value_or("");
    EXPECT_NE(second, first);

    // The "app_session" events: ended (old), started (old), ended (old), started (new).
    const auto* debug = DebugSink(*manager);
    ASSERT_NE(debug, nullptr);
    std::vector<std::string> sessions;
    std::vector<std::string> contexts;
    // Other events, such as the install event logged at start, are skipped so that just the
    // session order is compared.
    for (const Dynamic::Table& event : debug->EventList())
    {
        if (Text(event, "event_info_type") == "app_session")
        {
            sessions.push_back(Text(event, "game_session_id"));
            contexts.push_back(Text(event, "app_action_context"));
        }
    }
    EXPECT_EQ(contexts, (std::vector<std::string>{"ENDED", "STARTED", "ENDED", "STARTED"}));
    EXPECT_EQ(sessions, (std::vector<std::string>{first, first, first, second}));
}

// The flag in the save data carries the once-only rule, not the manager: a second manager on the
// same save data logs nothing at its start.
TEST_F(SchemaEventsTest, InstallEventIsLoggedOncePerInstallation)
{
    auto first = StartManager();
    EXPECT_EQ(LoggedTypes(*first), (std::vector<std::string>{"player_install"}));
    EXPECT_TRUE(m_saveData->GetBool(QVCore::SaveData::BucketAnalytics::SENT_PLAYER_INSTALL_EVENT, {}, false));

    AnalyticsManager second(Environment());
    second.Initialize();
    EXPECT_TRUE(LoggedTypes(second).empty());
}

TEST_F(SchemaEventsTest, OpenEventsAreKeptUntilClosedAndAllClosedAtPause)
{
    auto manager = StartManager();
    auto first = std::make_shared<GenericEvent>("stage");
    auto second = std::make_shared<GenericEvent>("stage");
    manager->AddOpenEvent(first);
    manager->AddOpenEvent(second);
    // Opening another event of the same class does not take the place of the first in a lookup,
    // and the log after the pause has a single "stage" entry for the two.
    EXPECT_EQ(manager->GetOpenEvent<GenericEvent>(), first);

    // Keys are handed out from 0, so 0 is a valid key and must not be read as "no event".
    const std::int32_t popupKey = manager->AddOpenEventWithKey(std::make_shared<PlayerPopupSchema>("Shop"));
    EXPECT_EQ(popupKey, 0);
    // Closing under the wrong class does nothing.
    manager->CloseOpenEventWithKey<GenericEvent>(popupKey);
    EXPECT_NE(manager->GetOpenEventWithKey<PlayerPopupSchema>(popupKey), nullptr);

    manager->AppSuspendHasBegun(true);
    manager->DoOnApplicationPause(true);
    EXPECT_EQ(LoggedTypes(*manager),
              (std::vector<std::string>{"player_install", "app_session", "stage", "player_popup"}));
    // The pause lets go of the events as well as logging them, so neither lookup finds anything
    // afterwards.
    EXPECT_EQ(manager->GetOpenEvent<GenericEvent>(), nullptr);
    EXPECT_EQ(manager->GetOpenEventWithKey<PlayerPopupSchema>(popupKey), nullptr);

    // Both "stage" events share the join id of the one opened last.
    const Dynamic::Table& logged = DebugSink(*manager)->EventList()[2];
    const std::string joinId = Text(logged, "event_join_id");
    EXPECT_EQ(joinId.size(), 36u);
    EXPECT_EQ(Text(second->GetDataHastable(), "event_join_id"), joinId);
}

TEST_F(SchemaEventsTest, KeyedEventsSkipKeysTakenByAJoinAndLogWhatTheyDisplace)
{
    auto manager = StartManager();
    // A join under a key nobody was handed yet takes that key.
    auto joined = manager->GetOpenOrJoinEventWithKey<PlayerPopupSchema>(0);
    joined->SetPopupType("Early");
    // Key 0 is occupied by the join, so the counter passes over it and hands out 1 and then 2.
    // Reusing 0 would displace the joined event, which the lookup below rules out.
    EXPECT_EQ(manager->AddOpenEventWithKey(std::make_shared<GenericEvent>("a")), 1);
    EXPECT_EQ(manager->AddOpenEventWithKey(std::make_shared<GenericEvent>("b")), 2);
    EXPECT_EQ(manager->GetOpenEventWithKey<PlayerPopupSchema>(0), joined);

    // An event of another class under the key is logged before it is replaced.
    auto replacing = manager->GetOpenOrJoinEventWithKey<GenericEvent>(0);
    EXPECT_NE(replacing, nullptr);
    EXPECT_EQ(LoggedTypes(*manager), (std::vector<std::string>{"player_install", "player_popup"}));
    // Joining again with the same class returns the event already there instead of displacing it.
    EXPECT_EQ(manager->GetOpenOrJoinEventWithKey<GenericEvent>(0), replacing);
}

TEST_F(SchemaEventsTest, PopUpEventsGoThroughTheInstalledReporter)
{
    auto manager = StartManager();
    SchemaPopUpReporter reporter(manager);
    const std::int32_t key = reporter.OpenEvent("PopUpRating");
    // A negative key means that no event was opened, so the calls below would have nothing to act
    // on.
    ASSERT_GE(key, 0);
    EXPECT_FALSE(reporter.HasSetCloseType(key));
    reporter.SetCloseType(key, "Not Now");
    reporter.SetValue(key, 3);
    EXPECT_TRUE(reporter.HasSetCloseType(key));
    reporter.CloseEvent(key);

    const Dynamic::Table& logged = DebugSink(*manager)->EventList().back();
    EXPECT_EQ(Text(logged, "event_info_type"), "player_popup");
    EXPECT_EQ(Text(logged, "app_action_type"), "PopUpRating");
    EXPECT_EQ(Text(logged, "app_action_context"), "Not Now");
    EXPECT_EQ(logged.Find("app_action_value")->AsInt32(), 3);
    EXPECT_EQ(Text(logged, "event_join_id").size(), 36u);

    // Without the manager the reporter opens nothing.
    manager.reset();
    // The reporter was given the manager but does not keep it alive: once the test drops its own
    // pointer, opening gives -1.
    EXPECT_EQ(reporter.OpenEvent("PopUpRating"), -1);
}

TEST_F(SchemaEventsTest, RewardOfferTriggerCountsOneOfferPerEnabling)
{
    auto manager = StartManager();
    Platform::SceneObject* screen = Platform::SceneObject::Create("RewardScreen");
    screen->AddComponent<RewardAdOfferedTrigger>();
    // Two frames pass but the count is 1, so the trigger counts enablings and not frames.
    m_app.Step(2);
    auto offered = manager->GetOpenEvent<RewardAdOfferedSchema>();
    ASSERT_NE(offered, nullptr);
    EXPECT_EQ(offered->OfferedCount(), 1);

    // Switching the object off and on enables the trigger anew, and the next frame brings the same
    // open event from 1 to 2.
    screen->SetActive(false);
    screen->SetActive(true);
    m_app.Step();
    EXPECT_EQ(offered->OfferedCount(), 2);

    // Logged at the next pause, without a join id.
    manager->DoOnApplicationPause(true);
    const Dynamic::Table& logged = DebugSink(*manager)->EventList().back();
    EXPECT_EQ(Text(logged, "event_info_type"), "ad_reward_offered");
    EXPECT_EQ(logged.Find("app_ad_value")->AsInt32(), 2);
    EXPECT_EQ(logged.Find("event_join_id"), nullptr);
}

// With null arguments each call has to return quietly: a keyed add gives -1 and a join gives null.
// The calls without an expectation are checked simply by the test reaching its end.
TEST_F(SchemaEventsTest, AccessIsSafeWithoutAManager)
{
    QVCore::AnalyticsAccess access(nullptr, nullptr);
    access.AddEvent(std::make_shared<SessionSchema>(SessionSchema::State::STARTED));
    EXPECT_EQ(access.AddEventWithKey(std::make_shared<GenericEvent>("x")), -1);
    EXPECT_EQ(access.GetOrJoinEvent<RewardAdOfferedSchema>(), nullptr);
    access.CloseEvent<RewardAdOfferedSchema>();
    IncreaseRewardAdOfferedCount();
}

}
