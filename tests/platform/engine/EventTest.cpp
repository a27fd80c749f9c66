/*
 * Checks the keyed side of Event: handlers are added under a pointer, called in the order they
 * were added and removed by that pointer. The keys are addresses of locals, used for identity and
 * never read through by the tests. Further tests fix what a running Send sees when the list
 * changes under it, from one of its own handlers or from other threads.
 */
#include "platform/engine/Event.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace
{

using Platform::Event;

struct Recorder
{
    std::vector<std::string> calls;

    Event<int>::Handler Named(const std::string& name)
    {
        // The name is captured by value because the handler outlives the argument, but `this` is a
        // plain pointer, so the Recorder must stay in place until the last Send.
        return [this, name](int value) { calls.push_back(name + std::to_string(value)); };
    }
};

TEST(EventTest, SendWithNoListenerDoesNothing)
{
    Event<int> event;
    EXPECT_FALSE(event.HasHandlers());
    EXPECT_EQ(event.Count(), 0u);
    event.Send(1);
    event.Remove(&event);
    EXPECT_EQ(event.Count(), 0u);
}

TEST(EventTest, CallsHandlersInSubscriptionOrderWithArguments)
{
    Event<int, const std::string&> event;
    std::vector<std::string> calls;
    int a = 0;
    int b = 0;
    event.Add(&a, [&](int n, const std::string& s) { calls.push_back("a" + std::to_string(n) + s); });
    event.Add(&b, [&](int n, const std::string& s) { calls.push_back("b" + std::to_string(n) + s); });
    event.Send(7, "x");
    EXPECT_EQ(calls, (std::vector<std::string>{"a7x", "b7x"}));
}

TEST(EventTest, DuplicateKeyIsCalledOncePerAdditionAndRemoveTakesTheLastOccurrence)
{
    Event<int> event;
    Recorder recorder;
    int a = 0;
    int b = 0;
    event.Add(&a, recorder.Named("first"));
    event.Add(&b, recorder.Named("b"));
    event.Add(&a, recorder.Named("second"));
    EXPECT_EQ(event.Count(), 3u);

    event.Send(1);
    // Takes "second", the newest addition under this key, so Send(2) still calls "first". The next
    // removal takes "first", and the third finds nothing.
    event.Remove(&a);
    event.Send(2);
    event.Remove(&a);
    event.Send(3);
    event.Remove(&a);

    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"first1", "b1", "second1", "first2", "b2", "b3"}));
    EXPECT_EQ(event.Count(), 1u);
}

TEST(EventTest, NullKeyHandlersAndUnknownKeys)
{
    Event<int> event;
    Recorder recorder;
    int unknown = 0;
    event.Add(recorder.Named("n"));
    event.Add(Event<int>::Handler{});
    event.Remove(&unknown);
    EXPECT_EQ(event.Count(), 1u);
    event.Send(4);
    // A handler added without a key is stored under null, so a null removal finds it.
    event.Remove(nullptr);
    event.Send(5);
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"n4"}));
}

TEST(EventTest, ChangesDuringSendTakeEffectFromTheNextSend)
{
    Event<int> event;
    Recorder recorder;
    int a = 0;
    int b = 0;
    int late = 0;
    event.Add(&a, [&](int value) {
        recorder.calls.push_back("a" + std::to_string(value));
        // Limits the change to the first send; otherwise every send would add another "late".
        if (value == 1)
        {
            // The running Send works on the list as it stood at its start, so "b1" is still
            // recorded after this removal and "late" first runs in Send(2). A handler held by an
            // EventConnection differs: once disconnected, it is skipped even by the running Send.
            event.Remove(&b);
            event.Add(&late, recorder.Named("late"));
        }
    });
    event.Add(&b, recorder.Named("b"));

    event.Send(1);
    event.Send(2);

    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"a1", "b1", "a2", "late2"}));
}

TEST(EventTest, HandlerRemovingItselfStillFinishesTheSnapshot)
{
    Event<> event;
    int calls = 0;
    int self = 0;
    event.Add(&self, [&]() {
        ++calls;
        event.Remove(&self);
    });
    event.Add(&calls, [&]() { ++calls; });
    event.Send();
    event.Send();
    // The first Send calls both handlers, making 2; the second calls just the remaining one,
    // making 3.
    EXPECT_EQ(calls, 3);
}

TEST(EventTest, ClearRemovesEverything)
{
    Event<int> event;
    Recorder recorder;
    event.Add(recorder.Named("x"));
    event.Add(recorder.Named("y"));
    event.Clear();
    event.Send(1);
    EXPECT_FALSE(event.HasHandlers());
    EXPECT_TRUE(recorder.calls.empty());
}

TEST(EventTest, ConcurrentAddAndRemoveLoseNoUpdate)
{
    constexpr int THREADS = 4;
    constexpr int ROUNDS = 400;
    Event<int> event;
    std::atomic<long> sum{0};
    // Sized once and never grown, so the element addresses used as keys stay distinct and valid.
    std::vector<int> keys(THREADS);
    std::atomic<bool> stop{false};

    // Keeps sends running while the workers change the list, so that reading and changing overlap.
    std::thread sender([&] {
        while (!stop.load())
        {
            event.Send(1);
        }
    });
    std::vector<std::thread> workers;
    for (int t = 0; t < THREADS; ++t)
    {
        workers.emplace_back([&, t] {
            for (int i = 0; i < ROUNDS; ++i)
            {
                event.Add(&keys[t], [&sum](int v) { sum += v; });
                // Every second round takes one handler back: 400 additions less 200 removals leave
                // 200 per thread, 800 in all.
                if (i % 2 == 1)
                {
                    event.Remove(&keys[t]);
                }
            }
        });
    }
    for (auto& worker : workers)
    {
        worker.join();
    }
    stop = true;
    sender.join();

    EXPECT_EQ(event.Count(), static_cast<std::size_t>(THREADS * ROUNDS / 2));
    // How much the sender has added by now varies from run to run, so only the growth from one
    // further Send is checked: 800 handlers adding 1 each.
    const long before = sum.load();
    event.Send(1);
    EXPECT_EQ(sum.load() - before, THREADS * ROUNDS / 2);
}

}
