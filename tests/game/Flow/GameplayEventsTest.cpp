/*
 * Checks the GameplayEvents hub from two sides. A table of routes pairs Send functions with the
 * events they should raise, and one test walks it three times: with nobody listening, with a
 * recorder on every listed event, and after the recorders are gone. A fixture then uses
 * GameStarted alone to pin down keyed Add and Remove, and how removals made inside a handler act
 * on the send in progress. Both parts append text to a vector in call order and compare the whole
 * vector, so an extra, missing or reordered call fails.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "game/Flow/GameplayEvents.h"

namespace
{

// Each row raises one event through its send operation and says what a listener must have heard.
struct Route
{
    const char* name;
    // Connects a recorder and hands back its connection. The recorder keeps a reference to the
    // vector, so the vector must outlive the connection.
    std::function<Platform::EventConnection(std::vector<std::string>& heard)> listen;
    std::function<void()> send;
    // The whole line the recorder should write: its name, then each argument after a space.
    const char* expected;
};

// Builds the subscribing half of a row for an event of any signature. Nothing connects here; the
// returned function does that once it is given a vector. The event is held by reference and the
// name as a bare pointer, so both must last as long as the table, as static events and string
// literals do.
template<typename... Args>
std::function<Platform::EventConnection(std::vector<std::string>&)> Listen(Platform::Event<Args...>& event,
                                                                           const char* name)
{
    return [&event, name](std::vector<std::string>& heard) {
        return event.Connect([&heard, name](Args... args) {
            // The fold below runs left to right over the arguments. For 0.25f and true the line
            // grows from "progress" to "progress 0.250000" to "progress 0.250000 true"; with no
            // arguments it stays the bare name.
            std::string line = name;
            ((line += " " +
                      [](const auto& value) {
                          if constexpr (std::is_same_v<std::decay_t<decltype(value)>, std::string>)
                          {
                              return value;
                          }
                          else if constexpr (std::is_same_v<std::decay_t<decltype(value)>, bool>)
                          {
                              // Handled apart from the numbers because std::to_string would
                              // promote true to an int and give "1".
                              return std::string(value ? "true" : "false");
                          }
                          else
                          {
                              // Floats get six decimals, so 0.5f becomes "0.500000". The rounding
                              // error of 12.3f lies beyond the sixth decimal and does not show.
                              return std::to_string(value);
                          }
                      }(args)),
             ...);
            heard.push_back(line);
        });
    };
}

// Built on the first call and then shared by all the loops of the test.
const std::vector<Route>& Routes()
{
    using E = GameplayEvents;
    static const std::vector<Route> routes = {
        {"toggle speed", Listen(E::Debug_ToggleSpeedUIEvent, "toggle"), [] { E::SendToggleSpeedUIEvent(); }, "toggle"},
        {"fuel", Listen(E::FuelRefilled, "fuel"), [] { E::SendFuelRefilledEvent(0.5f); }, "fuel 0.500000"},
        {"countdown start", Listen(E::CountdownStartedEvent, "cd-start"), [] { E::SendCountdownStartedEvent(); },
         "cd-start"},
        {"countdown end", Listen(E::CountdownFinishedEvent, "cd-end"), [] { E::SendCountdownFinishedEvent(); },
         "cd-end"},
        {"progress", Listen(E::UpdateProgressBarEvent, "progress"), [] { E::SendUpdateProgressBarEvent(0.25f, true); },
         "progress 0.250000 true"},
        {"speed", Listen(E::UpdateSpeedEvent, "speed"), [] { E::SendUpdateSpeedEvent(12.3f); }, "speed 12.300000"},
        {"show hint", Listen(E::ShowFTUEEvent, "hint"), [] { E::SendShowFTUEEvent("HINT_STEER", false); },
         "hint HINT_STEER false"},
        {"hide hint", Listen(E::HideFTUEEvent, "hide"), [] { E::SendHideFTUEEvent(); }, "hide"},
        {"respawn", Listen(E::RespawnEvent, "respawn"), [] { E::SendRespawnEvent(42.0f); }, "respawn 42.000000"},
        {"steer", Listen(E::Steer, "steer"), [] { E::SendSteerEvent(-30.0f); }, "steer -30.000000"},
        {"flipped", Listen(E::TruckFlippedEvent, "flipped"), [] { E::SendTruckFlippedEvent(); }, "flipped"},
        {"cosmetic", Listen(E::CosmeticScreenVisibleEvent, "cosmetic"), [] { E::SendCosmeticScreenVisibleEvent(true); },
         "cosmetic true"},
        {"recovered", Listen(E::RecoveredVehicleEvent, "recovered"), [] { E::SendRecoveredVehicleEvent(); },
         "recovered"},
        {"end reached", Listen(E::EndOfLevelReachedEvent, "end"), [] { E::SendEndOfLevelReachedEvent(); }, "end"},
        {"lights", Listen(E::UpdateSceneLightsEvent, "lights"), [] { E::SendUpdateSceneLightsEvent(); }, "lights"},
        {"resolution", Listen(E::ScreenResChanged, "res"), [] { E::SendScreenResChangedEvent(); }, "res"},
        {"level complete", Listen(E::LevelComplete, "level"), [] { E::SendLevelCompleteEvent(); }, "level"},
        {"stage complete", Listen(E::StageComplete, "stage"), [] { E::SendStageCompleteEvent(); }, "stage"},
        {"game over", Listen(E::GameOver, "over"), [] { E::SendGameOverEvent(); }, "over"},
        {"restart", Listen(E::RestartedGame, "restart"), [] { E::SendRestartGameEvent(); }, "restart"},
        {"started", Listen(E::GameStarted, "started"), [] { E::SendGameStartedEvent(); }, "started"},
        {"generated", Listen(E::LevelGeneratedEvent, "generated"), [] { E::SendLevelGeneratedEvent(); }, "generated"},
    };
    return routes;
}

TEST(GameplayEventsTest, EverySendReachesOnlyItsOwnEventAndDoesNothingUnheard)
{
    // Pins the size of the table, so adding or dropping a row needs a matching change here.
    ASSERT_EQ(Routes().size(), 22u);
    // Nobody listens: every send is a quiet no-op.
    for (const Route& route : Routes())
    {
        route.send();
    }
    // Declared before the connections and so destroyed after them, since the recorders write into
    // it.
    std::vector<std::string> heard;
    std::vector<Platform::EventConnection> connections;
    for (const Route& route : Routes())
    {
        connections.push_back(route.listen(heard));
    }
    // All the recorders are connected at once, so comparing the whole vector also shows that a
    // send raised none of the other listed events.
    for (const Route& route : Routes())
    {
        heard.clear();
        route.send();
        EXPECT_EQ(heard, std::vector<std::string>{route.expected}) << route.name;
    }
    // Dropping the connections ends the subscriptions, so the sends that follow must leave the
    // vector empty.
    connections.clear();
    heard.clear();
    for (const Route& route : Routes())
    {
        route.send();
    }
    EXPECT_TRUE(heard.empty());
}

// Records which GameStarted listeners ran and in what order. The listeners capture the fixture
// itself, so one left subscribed after its test would call into a destroyed object.
class KeyedListenerTest : public ::testing::Test
{
protected:
    // The hub is process-wide: leave it as found for the next test.
    void TearDown() override { GameplayEvents::GameStarted.Clear(); }

    // The same key may be added again under another name, which is how the tests tell its entries
    // apart.
    void AddRecorder(const void* key, const char* name)
    {
        GameplayEvents::GameStarted.Add(key, [this, name] { heard.push_back(name); });
    }

    // Clears the record first, so the returned copy holds the calls of this one send.
    std::vector<std::string> Send()
    {
        heard.clear();
        GameplayEvents::SendGameStartedEvent();
        return heard;
    }

    // Equal values at distinct addresses: the keys are the addresses, not the contents.
    static constexpr int A = 0;
    static constexpr int B = 0;
    static inline const void* const KEY_A = &A;
    static inline const void* const KEY_B = &B;
    std::vector<std::string> heard;
};

// Listeners run in the order they were added, while Remove takes the newest entry under its key.
// From a1, b, a2 the first Remove of KEY_A leaves a1, b, and the next one leaves b.
TEST_F(KeyedListenerTest, DuplicatesRunTwiceAndOneRemoveTakesOutTheLatestOnly)
{
    AddRecorder(KEY_A, "a1");
    AddRecorder(KEY_B, "b");
    AddRecorder(KEY_A, "a2");
    EXPECT_EQ(Send(), (std::vector<std::string>{"a1", "b", "a2"}));

    GameplayEvents::GameStarted.Remove(KEY_A);
    EXPECT_EQ(Send(), (std::vector<std::string>{"a1", "b"}));

    // A key that never subscribed changes nothing.
    static constexpr int STRANGER = 0;
    GameplayEvents::GameStarted.Remove(&STRANGER);
    GameplayEvents::GameStarted.Remove(nullptr);
    EXPECT_EQ(Send(), (std::vector<std::string>{"a1", "b"}));

    // The first call takes out a1; the second finds nothing left under the key and changes
    // nothing.
    GameplayEvents::GameStarted.Remove(KEY_A);
    GameplayEvents::GameStarted.Remove(KEY_A);
    EXPECT_EQ(Send(), (std::vector<std::string>{"b"}));
}

// A send goes through the keyed listeners as they stood when it began. The first handler removes
// both keys and adds "late", yet b still runs and "late" does not; the second send sees the new
// list, which holds "late" alone.
TEST_F(KeyedListenerTest, ARemoveDuringASendTakesEffectFromTheNextSend)
{
    GameplayEvents::GameStarted.Add(KEY_A, [this] {
        heard.push_back("a");
        GameplayEvents::GameStarted.Remove(KEY_A);
        GameplayEvents::GameStarted.Remove(KEY_B);
        AddRecorder(KEY_A, "late");
    });
    AddRecorder(KEY_B, "b");
    EXPECT_EQ(Send(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(Send(), (std::vector<std::string>{"late"}));
}

// Unlike a keyed Remove, a Disconnect acts at once: the first handler ends the second connection
// while the send is under way, and that same send skips it.
TEST_F(KeyedListenerTest, AConnectionEndedDuringASendIsNotCalledAgain)
{
    // Declared ahead of the handler that captures it by reference, and filled in before anything
    // is sent.
    Platform::EventConnection second;
    Platform::EventConnection first = GameplayEvents::GameStarted.Connect([this, &second] {
        heard.push_back("first");
        second.Disconnect();
    });
    second = GameplayEvents::GameStarted.Connect([this] { heard.push_back("second"); });
    // The keyed entry of a listener that subscribed both ways is not touched by the connection.
    AddRecorder(KEY_A, "keyed");
    EXPECT_EQ(Send(), (std::vector<std::string>{"first", "keyed"}));
    first.Disconnect();
    EXPECT_EQ(Send(), (std::vector<std::string>{"keyed"}));
}

}
