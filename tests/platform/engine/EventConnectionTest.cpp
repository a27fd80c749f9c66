/*
 * Exercises the connections that Event::Connect hands out: holding one keeps a handler subscribed,
 * and destroying it, disconnecting it or assigning over it ends the subscription. Handlers append
 * to a list of strings, so one comparison shows who ran, in which order and with which value. The
 * tests go from plain lifetime through moves and changes in the middle of a Send to events that
 * are cleared or destroyed before their connections.
 */
#include "platform/engine/Event.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

using Platform::Event;
using Platform::EventConnection;

// A subscriber that captures its own `this` and relies on its connection alone to stop being called.
class Listener {
public:
    Listener(Event<int>& event, std::vector<std::string>& calls, std::string name)
        : m_calls(calls), m_name(std::move(name))
    {
        // The handler holds this object's address, so a Listener has to stay where it was built
        // for as long as it is connected.
        m_connection = event.Connect([this](int value) { m_calls.push_back(m_name + std::to_string(value)); });
    }

    EventConnection& Connection() { return m_connection; }

private:
    std::vector<std::string>& m_calls;
    std::string m_name;
    // Declared last and so destroyed first: the handler is unsubscribed before the name it reads
    // goes away.
    EventConnection m_connection;
};

TEST(EventConnectionTest, DestroyingTheConnectionRemovesItsHandler)
{
    Event<int> event;
    std::vector<std::string> calls;
    int key = 0;
    event.Add(&key, [&calls](int value) { calls.push_back("keyed" + std::to_string(value)); });
    {
        Listener listener(event, calls, "listener");
        EXPECT_TRUE(listener.Connection().IsConnected());
        EXPECT_EQ(event.Count(), 2u);
        event.Remove(nullptr);
        EXPECT_EQ(event.Count(), 2u) << "a keyed removal never takes a connection's handler";
        event.Send(1);
    }
    EXPECT_EQ(event.Count(), 1u);
    event.Send(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"keyed1", "listener1", "keyed2"}));

    EventConnection connection = event.Connect([&calls](int) { calls.push_back("explicit"); });
    connection.Disconnect();
    // A second Disconnect has nothing left to remove and must not touch the keyed handler.
    connection.Disconnect();
    EXPECT_FALSE(connection.IsConnected());
    EXPECT_EQ(event.Count(), 1u);

    // An empty handler is not subscribed at all; the caller gets an unconnected connection and the
    // count stays at 1.
    EventConnection empty = event.Connect(Event<int>::Handler{});
    EXPECT_FALSE(empty.IsConnected());
    EXPECT_EQ(event.Count(), 1u);
}

TEST(EventConnectionTest, MovingKeepsOneSubscriptionAndAssigningEndsTheOldOne)
{
    Event<int> event;
    std::vector<std::string> calls;
    EventConnection first = event.Connect([&calls](int value) { calls.push_back("first" + std::to_string(value)); });
    EventConnection moved(std::move(first));
    EXPECT_FALSE(first.IsConnected());
    EXPECT_TRUE(moved.IsConnected());
    // Assigning over a moved-from connection must leave the subscription now held by `moved`
    // alone, which "first1" confirms.
    first = EventConnection();
    event.Send(1);

    // Connect runs before the assignment, so both handlers are subscribed for a moment; the
    // assignment then drops the old one and the count is back at 1.
    moved = event.Connect([&calls](int value) { calls.push_back("second" + std::to_string(value)); });
    EXPECT_EQ(event.Count(), 1u) << "the assigned-over connection was removed";
    event.Send(2);

    std::optional<EventConnection> holder(std::move(moved));
    holder.reset();
    event.Send(3);
    EXPECT_EQ(calls, (std::vector<std::string>{"first1", "second2"}));
    EXPECT_EQ(event.Count(), 0u);
}

TEST(EventConnectionTest, SubscriberDestroyedDuringASendIsNotCalledByIt)
{
    Event<int> event;
    std::vector<std::string> calls;
    auto later = std::make_unique<Listener>(event, calls, "later");
    // Connected after `later`, so it runs second; the first handler destroys it mid-send.
    EventConnection killer;
    std::unique_ptr<Listener> victim;
    // Captures `victim` while it is still null, so that this handler can be connected ahead of the
    // victim's. In later sends the reset finds a null pointer and does nothing.
    killer = event.Connect([&](int value) {
        calls.push_back("killer" + std::to_string(value));
        victim.reset();
    });
    victim = std::make_unique<Listener>(event, calls, "victim");
    event.Send(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"later1", "killer1"}));

    // A handler that ends its own connection finishes its call and is not called again.
    EventConnection self;
    // `self` is declared before it is assigned so that the lambda can refer to the connection that
    // holds it.
    self = event.Connect([&](int value) {
        calls.push_back("self" + std::to_string(value));
        self.Disconnect();
    });
    calls.clear();
    event.Send(2);
    event.Send(3);
    // Send(2) still reaches "self2", since the disconnect comes after the push; Send(3) no longer
    // does.
    EXPECT_EQ(calls, (std::vector<std::string>{"later2", "killer2", "self2", "later3", "killer3"}));
}

TEST(EventConnectionTest, ClearingOrDestroyingTheEventEndsItsConnections)
{
    std::vector<std::string> calls;
    Event<int> cleared;
    Listener listener(cleared, calls, "listener");
    cleared.Clear();
    EXPECT_FALSE(listener.Connection().IsConnected());
    cleared.Send(1);
    EXPECT_TRUE(calls.empty());

    EventConnection outlives;
    {
        auto event = std::make_unique<Event<int>>();
        outlives = event->Connect([&calls](int) { calls.push_back("gone"); });
        EXPECT_TRUE(outlives.IsConnected());
    }
    EXPECT_FALSE(outlives.IsConnected());
    // The event is already freed here, so this must be a no-op rather than reach back into it.
    outlives.Disconnect();
    EXPECT_TRUE(calls.empty());
}

}
