#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "EngineTestTypes.h"
#include "platform/engine/Application.h"
#include "platform/engine/Routine.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "support/TestApp.h"

using namespace Platform;
using EngineTest::FrameGuard;
using EngineTest::Log;
using EngineTest::RoutineHost;

namespace {

Routine WaitThenMark(WaitSeconds wait, int* frameSeen)
{
    co_await wait;
    *frameSeen = Time::FrameCount();
}

Routine WaitRealThenMark(WaitRealSeconds wait, int* frameSeen)
{
    co_await wait;
    *frameSeen = Time::FrameCount();
}

Routine CountFrames(int* resumes)
{
    for (;;) {
        co_await WaitNextFrame{};
        ++*resumes;
    }
}

Routine GuardedWait(bool* destroyed, bool* finished)
{
    FrameGuard guard(destroyed);
    co_await WaitSeconds{1000.0};
    *finished = true;
}

struct RoutineFixture : ::testing::Test {
    TestSupport::TestApp app;
    RoutineHost* host = SceneObject::Create("Host")->AddComponent<RoutineHost>();
};

TEST_F(RoutineFixture, RoutineRunsToItsFirstWaitInsideStart)
{
    auto log = std::make_shared<Log>();
    auto body = [](std::shared_ptr<Log> log) -> Routine {
        log->push_back("before");
        co_await WaitNextFrame{};
        log->push_back("after");
    };
    RoutineHandle handle = host->StartRoutine(body(log));
    EXPECT_EQ(*log, (Log{"before"}));
    EXPECT_TRUE(handle.IsRunning());
    app.Step();
    EXPECT_EQ(*log, (Log{"before", "after"}));
    EXPECT_FALSE(handle.IsRunning());
}

TEST_F(RoutineFixture, ScaledWaitsFreezeAtTimeScaleZeroWhileRealWaitsGoOn)
{
    int scaledFrame = 0;
    int realFrame = 0;
    host->StartRoutine(WaitThenMark(WaitSeconds{0.1}, &scaledFrame));
    host->StartRoutine(WaitRealThenMark(WaitRealSeconds{0.1}, &realFrame));
    Time::SetTimeScale(0.0f);
    app.Step(10);
    EXPECT_EQ(scaledFrame, 0);
    EXPECT_EQ(realFrame, 5);  // 5 frames of 0.02 s make 0.1 s
    Time::SetTimeScale(1.0f);
    app.Step(4);
    EXPECT_EQ(scaledFrame, 0);
    app.Step(1);
    EXPECT_EQ(scaledFrame, 15);
}

TEST_F(RoutineFixture, FrameCountWaits)
{
    struct Case {
        int32_t frames;
        int expectedFrame;
    };
    for (const Case c : {Case{1, 1}, Case{3, 3}, Case{0, 1}, Case{-4, 1}}) {
        int seen = 0;
        const int start = Time::FrameCount();
        auto body = [](int32_t frames, int* seen) -> Routine {
            co_await WaitFrames{frames};
            *seen = Time::FrameCount();
        };
        host->StartRoutine(body(c.frames, &seen));
        app.Step(5);
        EXPECT_EQ(seen - start, c.expectedFrame) << c.frames;
    }
}

TEST_F(RoutineFixture, ZeroSecondWaitStillYieldsOneFrame)
{
    int seen = -1;
    host->StartRoutine(WaitThenMark(WaitSeconds{0.0}, &seen));
    EXPECT_EQ(seen, -1);
    app.Step();
    EXPECT_EQ(seen, 1);
}

TEST_F(RoutineFixture, UntilAndWhileAreCheckedFromTheNextFrame)
{
    bool ready = true;
    int untilFrame = 0;
    int whileFrame = 0;
    auto until = [](bool* ready, int* frame) -> Routine {
        co_await WaitUntil{[ready] { return *ready; }};
        *frame = Time::FrameCount();
    };
    auto whileBusy = [](bool* ready, int* frame) -> Routine {
        co_await WaitWhile{[ready] { return !*ready; }};
        *frame = Time::FrameCount();
    };
    host->StartRoutine(until(&ready, &untilFrame));
    EXPECT_EQ(untilFrame, 0);
    app.Step();
    EXPECT_EQ(untilFrame, 1);

    ready = false;
    host->StartRoutine(whileBusy(&ready, &whileFrame));
    app.Step(3);
    EXPECT_EQ(whileFrame, 0);
    ready = true;
    app.Step();
    EXPECT_EQ(whileFrame, 5);
}

TEST_F(RoutineFixture, StoppedByDestroyingTheOwner)
{
    struct Case {
        const char* name;
        bool destroyNow;
        bool destroyComponentOnly;
    };
    for (const Case c : {Case{"deferred object", false, false}, Case{"object now", true, false},
                         Case{"deferred component", false, true}, Case{"component now", true, true}}) {
        SceneObject* object = SceneObject::Create("Owner");
        auto* owner = object->AddComponent<RoutineHost>();
        bool destroyed = false;
        bool finished = false;
        RoutineHandle handle = owner->StartRoutine(GuardedWait(&destroyed, &finished));
        ASSERT_TRUE(handle.IsRunning());
        if (c.destroyComponentOnly) {
            c.destroyNow ? DestroyNow(owner) : Destroy(owner);
        } else {
            c.destroyNow ? DestroyNow(object) : Destroy(object);
        }
        if (!c.destroyNow) {
            EXPECT_TRUE(handle.IsRunning()) << c.name;
            app.Step();
        }
        EXPECT_FALSE(handle.IsRunning()) << c.name;
        EXPECT_TRUE(destroyed) << c.name;
        EXPECT_FALSE(finished) << c.name;
    }
}

TEST_F(RoutineFixture, StoppedWhenTheObjectBecomesInactiveButNotWhenTheComponentIsDisabled)
{
    SceneObject* parent = SceneObject::Create("Parent");
    SceneObject* child = SceneObject::Create("Child", parent);
    auto* owner = child->AddComponent<RoutineHost>();
    int resumes = 0;
    RoutineHandle handle = owner->StartRoutine(CountFrames(&resumes));

    owner->SetEnabled(false);
    app.Step(3);
    EXPECT_EQ(resumes, 3);
    EXPECT_TRUE(handle.IsRunning());

    parent->SetActive(false);
    EXPECT_FALSE(handle.IsRunning());
    parent->SetActive(true);
    app.Step(3);
    EXPECT_EQ(resumes, 3);

    // Nothing starts on an inactive object.
    child->SetActive(false);
    EXPECT_TRUE(owner->StartRoutine(CountFrames(&resumes)).IsEmpty());
}

TEST_F(RoutineFixture, HandleStopDestroysTheFrameAndIsSafeAfterwards)
{
    bool destroyed = false;
    bool finished = false;
    RoutineHandle handle = host->StartRoutine(GuardedWait(&destroyed, &finished));
    app.Step();
    handle.Stop();
    EXPECT_TRUE(destroyed);
    EXPECT_FALSE(handle.IsRunning());
    handle.Stop();
    host->StopRoutine(handle);
    EXPECT_FALSE(finished);

    // A later routine reusing the slot is not reachable through the old handle.
    int resumes = 0;
    RoutineHandle next = host->StartRoutine(CountFrames(&resumes));
    handle.Stop();
    EXPECT_TRUE(next.IsRunning());
    EXPECT_NE(next, handle);
}

TEST_F(RoutineFixture, RoutineStoppingItselfEndsAtItsNextWait)
{
    auto log = std::make_shared<Log>();
    auto body = [](std::shared_ptr<Log> log, RoutineHandle* self) -> Routine {
        co_await WaitNextFrame{};
        self->Stop();
        log->push_back("after stop");
        co_await WaitNextFrame{};
        log->push_back("never");
    };
    RoutineHandle handle;
    handle = host->StartRoutine(body(log, &handle));
    app.Step(3);
    EXPECT_EQ(*log, (Log{"after stop"}));
    EXPECT_FALSE(handle.IsRunning());
}

TEST_F(RoutineFixture, NestedRoutinesRunInlineAndStopTogether)
{
    auto log = std::make_shared<Log>();
    bool innerDestroyed = false;
    bool outerDestroyed = false;
    struct Bodies {
        static Routine Inner(std::shared_ptr<Log> log, bool* destroyed)
        {
            FrameGuard guard(destroyed);
            log->push_back("inner start " + std::to_string(Time::FrameCount()));
            co_await WaitFrames{2};
            log->push_back("inner end " + std::to_string(Time::FrameCount()));
        }
        static Routine Outer(std::shared_ptr<Log> log, bool* innerDestroyed, bool* outerDestroyed)
        {
            FrameGuard guard(outerDestroyed);
            co_await Inner(log, innerDestroyed);
            log->push_back("outer resumed " + std::to_string(Time::FrameCount()));
            co_await Inner(log, innerDestroyed);
            log->push_back("outer end");
        }
    };
    RoutineHandle handle = host->StartRoutine(Bodies::Outer(log, &innerDestroyed, &outerDestroyed));
    app.Step(2);
    EXPECT_EQ(*log, (Log{"inner start 0", "inner end 2", "outer resumed 2", "inner start 2"}));
    EXPECT_TRUE(innerDestroyed);  // the first inner frame ended with its await
    innerDestroyed = false;

    handle.Stop();
    EXPECT_TRUE(innerDestroyed);
    EXPECT_TRUE(outerDestroyed);
    EXPECT_FALSE(handle.IsRunning());
}

TEST_F(RoutineFixture, NamedRoutineCanBeAwaited)
{
    auto log = std::make_shared<Log>();
    auto inner = [](std::shared_ptr<Log> log) -> Routine {
        co_await WaitNextFrame{};
        log->push_back("inner");
    };
    auto outer = [](std::shared_ptr<Log> log, Routine (*make)(std::shared_ptr<Log>)) -> Routine {
        Routine child = make(log);
        co_await child;
        log->push_back(child.IsEmpty() ? "outer, child taken" : "outer, child kept");
    };
    host->StartRoutine(outer(log, +inner));
    app.Step(2);
    EXPECT_EQ(*log, (Log{"inner", "outer, child taken"}));
}

TEST_F(RoutineFixture, RoutineDestroyingItsOwnObjectEndsAtItsNextWait)
{
    SceneObject* object = SceneObject::Create("Owner");
    auto* owner = object->AddComponent<RoutineHost>();
    auto log = std::make_shared<Log>();
    bool destroyed = false;
    auto body = [](SceneObject* object, bool* destroyed, std::shared_ptr<Log> log) -> Routine {
        FrameGuard guard(destroyed);
        co_await WaitNextFrame{};
        DestroyNow(object);
        log->push_back("after destroy");
        co_await WaitNextFrame{};
        log->push_back("never");
    };
    const Ref<SceneObject> objectRef(object);
    RoutineHandle handle = owner->StartRoutine(body(object, &destroyed, log));
    app.Step(3);
    EXPECT_FALSE(objectRef);
    EXPECT_EQ(*log, (Log{"after destroy"}));
    EXPECT_TRUE(destroyed);
    EXPECT_FALSE(handle.IsRunning());
}

TEST_F(RoutineFixture, WaitOnAnotherStartedRoutine)
{
    int workerFrame = 0;
    int waiterFrame = 0;
    RoutineHandle worker = host->StartRoutine(WaitThenMark(WaitSeconds{0.06}, &workerFrame));
    auto waiter = [](RoutineHandle worker, int* frame) -> Routine {
        co_await worker;
        *frame = Time::FrameCount();
    };
    host->StartRoutine(waiter(worker, &waiterFrame));
    app.Step(5);
    EXPECT_EQ(workerFrame, 3);
    // The waiter is checked after the worker in the same phase, so it sees it ended at once.
    EXPECT_EQ(waiterFrame, 3);
}

TEST_F(RoutineFixture, CustomWaitObjectsAreAwaitedByReferenceAndSharedPointer)
{
    struct Flag : CustomWait {
        std::atomic<bool> busy{true};
        bool KeepWaiting() override { return busy.load(); }
    };
    struct PlainWait {
        int remaining = 3;
        bool KeepWaiting() { return --remaining > 0; }
    };
    auto flag = std::make_shared<Flag>();
    int flagFrame = 0;
    int plainFrame = 0;
    auto onShared = [](std::shared_ptr<Flag> flag, int* frame) -> Routine {
        co_await flag;
        *frame = Time::FrameCount();
    };
    auto onTemporary = [](int* frame) -> Routine {
        co_await PlainWait{};
        *frame = Time::FrameCount();
    };
    host->StartRoutine(onShared(flag, &flagFrame));
    host->StartRoutine(onTemporary(&plainFrame));
    // The flag is cleared by a worker thread, as a threaded task would.
    std::thread worker([flag] {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        flag->busy = false;
    });
    worker.join();
    app.Step(4);
    EXPECT_EQ(flagFrame, 1);
    EXPECT_EQ(plainFrame, 3);
}

TEST_F(RoutineFixture, EndOfFrameAndFixedStepWaits)
{
    auto log = std::make_shared<Log>();
    auto body = [](std::shared_ptr<Log> log) -> Routine {
        co_await WaitEndOfFrame{};
        log->push_back("eof " + std::to_string(Time::FrameCount()));
        co_await WaitEndOfFrame{};
        log->push_back("eof " + std::to_string(Time::FrameCount()));
        co_await WaitFixedStep{};
        log->push_back(std::string("fixed ") + (Time::InFixedStep() ? "in step" : "outside"));
    };
    host->StartRoutine(body(log));
    app.Step(1, 0.01);
    app.Step(1, 0.01);
    EXPECT_EQ(*log, (Log{"eof 1", "eof 2"}));
    app.Step(1, 0.01);  // 0.03 s: the step owed at 0.02 s was taken in frame 2; the next is due at 0.04 s
    app.Step(1, 0.01);
    EXPECT_EQ(*log, (Log{"eof 1", "eof 2", "fixed in step"}));
}

TEST_F(RoutineFixture, ThrowingRoutineIsReportedAndStopped)
{
    bool destroyed = false;
    auto body = [](bool* destroyed) -> Routine {
        FrameGuard guard(destroyed);
        co_await WaitNextFrame{};
        throw std::runtime_error("routine fault");
    };
    RoutineHandle handle = host->StartRoutine(body(&destroyed));
    app.Step();
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_TRUE(destroyed);
    app.ExpectError("routine fault");
    ASSERT_EQ(app.Errors().size(), 1u);
    EXPECT_NE(app.Errors()[0].find("routine fault"), std::string::npos);
}

TEST_F(RoutineFixture, ApplicationRoutinesEndWithTheApplication)
{
    bool destroyed = false;
    bool finished = false;
    {
        TestSupport::TestApp local;
        RoutineHandle handle = local->StartRoutine(GuardedWait(&destroyed, &finished));
        local.Step(3);
        EXPECT_TRUE(handle.IsRunning());
    }
    EXPECT_TRUE(destroyed);
    EXPECT_FALSE(finished);
}

TEST_F(RoutineFixture, RoutinesResumeInTheOrderTheyStartedWaiting)
{
    auto log = std::make_shared<Log>();
    auto body = [](std::shared_ptr<Log> log, std::string name) -> Routine {
        for (int i = 0; i < 2; ++i) {
            co_await WaitNextFrame{};
            log->push_back(name);
        }
    };
    host->StartRoutine(body(log, "a"));
    host->StartRoutine(body(log, "b"));
    host->StartRoutine(body(log, "c"));
    app.Step(2);
    EXPECT_EQ(*log, (Log{"a", "b", "c", "a", "b", "c"}));
}

}
