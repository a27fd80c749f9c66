/*
 * Steps a TestApp frame by frame and checks what the loop does to components, routines, services
 * and the clock. Hooks leave text in a log, either the global one, where Record stamps each entry
 * with the phase the application reports at that moment, or a log the test hands to its
 * HookRecorders. The tests then compare the whole log, so a missing, extra or misplaced call
 * fails. Record needs both a current Application and the log made by the fixture's SetUp.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "EngineTestTypes.h"
#include "platform/engine/Application.h"
#include "platform/engine/FrameService.h"
#include "platform/engine/Messages.h"
#include "platform/engine/Routine.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "support/TestApp.h"

using namespace Platform;
using EngineTest::HookRecorder;
using EngineTest::Log;

namespace {

// PhaseService is built from an Application alone and the routines take no arguments, so they
// reach the log through this global. SetUp replaces it for each test, so no entries carry over.
std::shared_ptr<Log> s_phaseLog;

std::string PhaseName(FramePhase phase)
{
    switch (phase) {
    case FramePhase::Input: return "Input";
    case FramePhase::FixedStep: return "FixedStep";
    case FramePhase::Frame: return "Frame";
    case FramePhase::Routines: return "Routines";
    case FramePhase::Animation: return "Animation";
    case FramePhase::Late: return "Late";
    case FramePhase::Render: return "Render";
    case FramePhase::EndOfFrame: return "EndOfFrame";
    case FramePhase::Destroy: return "Destroy";
    default: return "None";
    }
}

void Record(const std::string& what)
{
    s_phaseLog->push_back(PhaseName(Application::Current()->CurrentPhase()) + ":" + what);
}

class PhaseService : public FrameService {
public:
    explicit PhaseService(Application&) {}
    void SampleInput() override { Record("service.input"); }
    void FixedStep(double) override { Record("service.fixed"); }
    void FrameStep(double) override { Record("service.frame"); }
    void AnimationStep(double) override { Record("service.animation"); }
    void LateStep(double) override { Record("service.late"); }
    void Render() override { Record("service.render"); }
    void EndFrame() override { Record("service.endFrame"); }
};

class PhaseComponent : public Component {
public:
    void OnStart() override { Record("start"); }
    void OnFixedStep() override { Record("fixed"); }
    void OnFrame() override
    {
        Record("frame");
        // The destroy is requested in the Frame phase, yet the probe's hooks are expected in the
        // Destroy phase, which shows that it is deferred. Clearing the pointer keeps later frames
        // from asking again.
        if (m_victim != nullptr) {
            Destroy(m_victim);
            m_victim = nullptr;
        }
    }
    void OnLateFrame() override { Record("late"); }
    Component* m_victim = nullptr;
};

class DestroyedProbe : public Component {
public:
    void OnDisabled() override { Record("disabled"); }
    void OnDestroyed() override { Record("destroyed"); }
};

Routine PhaseRoutine()
{
    // Waits before it records, so starting the routine leaves no entry and the first one shows the
    // phase in which it was resumed.
    for (;;) {
        co_await WaitNextFrame{};
        Record("routine.nextFrame");
    }
}

Routine EndOfFrameRoutine()
{
    for (;;) {
        co_await WaitEndOfFrame{};
        Record("routine.endOfFrame");
    }
}

Routine FixedRoutine()
{
    for (;;) {
        co_await WaitFixedStep{};
        Record("routine.fixedStep");
    }
}

class FrameLoopTest : public ::testing::Test {
protected:
    void SetUp() override { s_phaseLog = std::make_shared<Log>(); }
    void TearDown() override { s_phaseLog.reset(); }
};

TEST_F(FrameLoopTest, OneFrameRunsThePhasesInTheWrittenOrder)
{
    TestSupport::TestApp app;
    app->Service<PhaseService>();
    SceneObject* object = SceneObject::Create("Recorder");
    auto* recorder = object->AddComponent<PhaseComponent>();
    recorder->m_victim = SceneObject::Create("Victim")->AddComponent<DestroyedProbe>();
    recorder->StartRoutine(PhaseRoutine());
    recorder->StartRoutine(EndOfFrameRoutine());
    recorder->StartRoutine(FixedRoutine());
    // Gets a log of its own that nobody reads, so its hooks stay out of the phase log; only its
    // message handler writes there.
    auto* receiver = object->AddComponent<HookRecorder>(std::make_shared<Log>(), "receiver");
    receiver->RegisterMessageHandler("Ping", [](const std::string&) { Record("message"); });
    // Sent outside a frame, the message is queued and delivered in the next Input phase. The
    // action below waits in the same way, although it is posted from the main thread.
    Messages::Send("Recorder", "Ping");
    app->RunOnMainThread([] { Record("mainThreadAction"); });

    app.Step();

    // Where a phase has both, component hooks come before the service's step, with routines
    // between them in the fixed step. Start appears under FixedStep because it runs just before
    // the component's first hook, and in this frame that is the fixed one.
    const std::vector<std::string> expected = {
        "Input:message",
        "Input:mainThreadAction",
        "Input:service.input",
        "FixedStep:start",
        "FixedStep:fixed",
        "FixedStep:routine.fixedStep",
        "FixedStep:service.fixed",
        "Frame:frame",
        "Frame:service.frame",
        "Routines:routine.nextFrame",
        "Animation:service.animation",
        "Late:late",
        "Late:service.late",
        "Render:service.render",
        "EndOfFrame:routine.endOfFrame",
        "Destroy:disabled",
        "Destroy:destroyed",
        "Destroy:service.endFrame",
    };
    EXPECT_EQ(*s_phaseLog, expected);
}

TEST_F(FrameLoopTest, FixedStepsFollowScaledTimeOwed)
{
    struct Case {
        double frameSeconds;
        float timeScale;
        int frames;
        int expectedSteps;
    };
    // The expected count is the scaled time divided by the fixed delta of 0.02, with the remainder
    // carried between frames. Four frames of 0.05 make 0.2, so 10 steps: each frame owes 2.5, and
    // the half is kept for the next. At scale 0.5, ten frames of 0.02 make 0.1, so 5 steps.
    const Case cases[] = {
        {0.02, 1.0f, 10, 10},  // one step per frame of exactly the fixed delta
        {0.01, 1.0f, 10, 5},   // every other frame
        {0.05, 1.0f, 4, 10},   // two or three per frame
        {0.02, 0.0f, 10, 0},   // frozen
        {0.02, 0.5f, 10, 5},
    };
    for (const Case& c : cases) {
        // A new application per case, so that neither time still owed nor the time scale leaks
        // into the next one.
        TestSupport::TestApp app;
        auto log = std::make_shared<Log>();
        SceneObject::Create("Counter")->AddComponent<HookRecorder>(log, "c");
        Time::SetTimeScale(c.timeScale);
        app.Step(c.frames, c.frameSeconds);
        const auto steps = std::count(log->begin(), log->end(), "c.fixed");
        EXPECT_EQ(steps, c.expectedSteps) << "frame " << c.frameSeconds << " scale " << c.timeScale;
    }
}

TEST_F(FrameLoopTest, StartRunsOnceBeforeTheFirstFrameHook)
{
    TestSupport::TestApp app;
    auto log = std::make_shared<Log>();
    auto* first = SceneObject::Create("First")->AddComponent<HookRecorder>(log, "a");
    EXPECT_EQ(*log, (Log{"a.created", "a.enabled"}));
    log->clear();

    // Frames without a fixed step still start the component in the frame phase.
    app.Step(1, 0.005);
    // The two frames add up to 0.01, short of the 0.02 a fixed step needs, so no "a.fixed"
    // appears.
    app.Step(1, 0.005);
    EXPECT_EQ(*log, (Log{"a.start", "a.frame", "a.late", "a.frame", "a.late"}));
    log->clear();

    // Disabling and enabling again does not start it again.
    first->SetEnabled(false);
    first->SetEnabled(true);
    // This brings the total to 0.015, still below one fixed step, so the log shows only frame
    // hooks.
    app.Step(1, 0.005);
    EXPECT_EQ(*log, (Log{"a.disabled", "a.enabled", "a.frame", "a.late"}));
}

TEST_F(FrameLoopTest, ComponentAddedDuringAFrameStartsTheNextFrame)
{
    struct Spawner : Component {
        std::shared_ptr<Log> log;
        bool spawned = false;
        void OnFrame() override
        {
            if (!spawned) {
                // Without the flag another recorder would be added in every frame.
                spawned = true;
                Owner().AddComponent<HookRecorder>(log, "late");
            }
        }
    };
    TestSupport::TestApp app;
    auto log = std::make_shared<Log>();
    // The log is assigned after AddComponent returns, too late for the created and enabled hooks;
    // that is fine because Spawner reads it only in OnFrame.
    SceneObject::Create("Spawner")->AddComponent<Spawner>()->log = log;
    app.Step(1, 0.005);
    // Created and enabled at once; no frame or late hook before it has started.
    EXPECT_EQ(*log, (Log{"late.created", "late.enabled"}));
    log->clear();
    app.Step(1, 0.005);
    EXPECT_EQ(*log, (Log{"late.start", "late.frame", "late.late"}));
}

TEST_F(FrameLoopTest, DisabledComponentIsNotStartedUntilEnabled)
{
    TestSupport::TestApp app;
    auto log = std::make_shared<Log>();
    SceneObject* object = SceneObject::Create("Object");
    object->SetActive(false);
    auto* recorder = object->AddComponent<HookRecorder>(log, "r");
    recorder->SetEnabled(false);
    app.Step(1, 0.01);
    EXPECT_TRUE(log->empty());

    object->SetActive(true);
    // Activating the object is enough for the created hook, even on a disabled component; enabled
    // and start wait for the component's own flag.
    EXPECT_EQ(*log, (Log{"r.created"}));
    app.Step(1, 0.01);
    EXPECT_EQ(*log, (Log{"r.created"}));

    recorder->SetEnabled(true);
    // Frames last 0.01, so the fixed step fell due in the second one, while the recorder was
    // disabled. This third frame owes only 0.01 and runs none, hence no "r.fixed".
    app.Step(1, 0.01);
    EXPECT_EQ(*log, (Log{"r.created", "r.enabled", "r.start", "r.frame", "r.late"}));
}

TEST_F(FrameLoopTest, ActivationChangesInTheHierarchyEnableAndDisable)
{
    TestSupport::TestApp app;
    auto log = std::make_shared<Log>();
    SceneObject* parent = SceneObject::Create("Parent");
    SceneObject* child = SceneObject::Create("Child", parent);
    SceneObject* grandchild = SceneObject::Create("Grandchild", child);
    parent->AddComponent<HookRecorder>(log, "p");
    child->AddComponent<HookRecorder>(log, "c");
    grandchild->AddComponent<HookRecorder>(log, "g");
    log->clear();

    parent->SetActive(false);
    // Hooks run from the parent down, on disabling as on enabling.
    EXPECT_EQ(*log, (Log{"p.disabled", "c.disabled", "g.disabled"}));
    EXPECT_FALSE(grandchild->IsActiveInHierarchy());
    // Inactivity that comes from an ancestor does not change the object's own flag, which is how
    // it knows to come back with the parent.
    EXPECT_TRUE(grandchild->IsActiveSelf());
    log->clear();

    // An inactive child stays inactive when its parent comes back.
    child->SetActive(false);
    // The child was already inactive through its parent, so turning off its own flag changes
    // nothing effective and calls no hook.
    EXPECT_TRUE(log->empty());
    parent->SetActive(true);
    // The grandchild stays off too: its own flag is on, but the child between them is inactive.
    EXPECT_EQ(*log, (Log{"p.enabled"}));
    log->clear();

    child->SetActive(true);
    EXPECT_EQ(*log, (Log{"c.enabled", "g.enabled"}));
    log->clear();

    // Moving under an inactive parent deactivates; moving back reactivates.
    SceneObject* inactive = SceneObject::Create("Inactive");
    inactive->SetActive(false);
    child->SetParent(inactive);
    EXPECT_EQ(*log, (Log{"c.disabled", "g.disabled"}));
    log->clear();
    child->SetParent(parent);
    EXPECT_EQ(*log, (Log{"c.enabled", "g.enabled"}));
}

TEST_F(FrameLoopTest, CreatedHookWaitsForTheFirstActivation)
{
    TestSupport::TestApp app;
    auto log = std::make_shared<Log>();
    SceneObject* parent = SceneObject::Create("Parent");
    parent->SetActive(false);
    SceneObject* child = SceneObject::Create("Child", parent);
    child->AddComponent<HookRecorder>(log, "c");
    // The child's own flag is on; the inactive parent alone holds back the created hook.
    EXPECT_TRUE(log->empty());
    parent->SetActive(true);
    parent->SetActive(false);
    parent->SetActive(true);
    // Two activations give two enabled hooks but just one created.
    EXPECT_EQ(*log, (Log{"c.created", "c.enabled", "c.disabled", "c.enabled"}));
}

TEST_F(FrameLoopTest, PauseAndQuitReachLiveComponentsThenServices)
{
    struct LifecycleService : FrameService {
        explicit LifecycleService(Application&) {}
        std::shared_ptr<Log> log;
        void OnAppPause(bool paused) override { log->push_back(paused ? "service.paused" : "service.resumed"); }
        void OnAppQuit() override { log->push_back("service.quit"); }
    };
    TestSupport::TestApp app;
    auto log = std::make_shared<Log>();
    app->Service<LifecycleService>().log = log;
    SceneObject::Create("A")->AddComponent<HookRecorder>(log, "a");
    SceneObject* inactive = SceneObject::Create("B");
    inactive->AddComponent<HookRecorder>(log, "b");
    // An inactive object's component hears neither pause nor quit, so no "b." entry is expected
    // below.
    inactive->SetActive(false);
    log->clear();

    app->SetPaused(true);
    // Repeating the current state must not call the hooks again; the same goes for the second
    // Quit.
    app->SetPaused(true);
    app->SetPaused(false);
    app->Quit();
    app->Quit();
    EXPECT_EQ(*log, (Log{"a.paused", "service.paused", "a.resumed", "service.resumed", "a.quit", "service.quit"}));
    EXPECT_TRUE(app->IsQuitting());
}

TEST_F(FrameLoopTest, HookExceptionIsReportedAndTheFrameGoesOn)
{
    struct Thrower : Component {
        void OnFrame() override { throw std::runtime_error("boom"); }
    };
    TestSupport::TestApp app;
    auto log = std::make_shared<Log>();
    SceneObject::Create("Thrower")->AddComponent<Thrower>();
    // Made after the thrower, so its frame hook comes later in the same phase and would be lost if
    // the exception ended the phase.
    SceneObject::Create("After")->AddComponent<HookRecorder>(log, "after");
    app.ExpectError("boom");
    app.Step();
    ASSERT_EQ(app.Errors().size(), 1u);
    EXPECT_NE(app.Errors()[0].find("boom"), std::string::npos);
    EXPECT_NE(std::find(log->begin(), log->end(), "after.frame"), log->end());
}

TEST_F(FrameLoopTest, TimeAccessorsFollowTheSteppedClock)
{
    TestSupport::TestApp app;
    EXPECT_EQ(Time::TargetFrameRate(), 60);
    Time::SetTargetFrameRate(30);
    EXPECT_EQ(Time::TargetFrameRate(), 30);
    // Zero and negative rates are not stored: the getter goes back to 60 instead of keeping the
    // earlier 30.
    Time::SetTargetFrameRate(0);
    EXPECT_EQ(Time::TargetFrameRate(), 60);
    Time::SetTargetFrameRate(-1);
    EXPECT_EQ(Time::TargetFrameRate(), 60);

    EXPECT_FLOAT_EQ(Time::FixedDeltaTime(), 0.02f);
    app.Step(5, 0.1);
    EXPECT_EQ(Time::FrameCount(), 5);
    EXPECT_NEAR(Time::TimeSinceStartAsDouble(), 0.5, 1e-9);
    EXPECT_NEAR(Time::RealtimeSinceStartAsDouble(), 0.5, 1e-9);
    // Scale 0 freezes scaled time at 0.5 while real time runs on, so five more frames of 0.1 bring
    // the real clock to 1.0.
    Time::SetTimeScale(0.0f);
    app.Step(5, 0.1);
    EXPECT_NEAR(Time::TimeSinceStartAsDouble(), 0.5, 1e-9);
    EXPECT_NEAR(Time::RealtimeSinceStartAsDouble(), 1.0, 1e-9);
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.0f);
    EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), 0.1f);
    // A negative scale is clamped to 0, so scaled time cannot run backwards.
    Time::SetTimeScale(-2.0f);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.0f);

    // A long hitch is capped in scaled time, never in real time.
    Time::SetTimeScale(1.0f);
    // The scaled delta is cut from 5 seconds to a third of a second, while the real clock takes
    // the full hitch: 1.0 + 5.0 = 6.0.
    app.Step(1, 5.0);
    EXPECT_NEAR(Time::DeltaTime(), 1.0 / 3.0, 1e-6);
    EXPECT_NEAR(Time::RealtimeSinceStartAsDouble(), 6.0, 1e-9);
}

TEST_F(FrameLoopTest, DeltaTimeInsideAFixedStepIsTheFixedDelta)
{
    struct Probe : Component {
        // Starts at a value no delta can have, so a hook that never ran fails the checks.
        float fixedDelta = -1.0f;
        float frameDelta = -1.0f;
        void OnFixedStep() override { fixedDelta = Time::DeltaTime(); }
        void OnFrame() override { frameDelta = Time::DeltaTime(); }
    };
    TestSupport::TestApp app;
    auto* probe = SceneObject::Create("Probe")->AddComponent<Probe>();
    // A frame of 0.05 holds two fixed steps, and both hooks read the same accessor: it must give
    // 0.02 inside the steps and 0.05 again in the frame hook.
    app.Step(1, 0.05);
    EXPECT_FLOAT_EQ(probe->fixedDelta, 0.02f);
    EXPECT_FLOAT_EQ(probe->frameDelta, 0.05f);
}

TEST_F(FrameLoopTest, InjectedEpochClockAndSeededRandomAreReproducible)
{
    TestSupport::TestApp first;
    const int64_t epoch = first->EpochMilliseconds();
    std::vector<double> draws;
    for (int i = 0; i < 4; ++i) {
        draws.push_back(first->RandomValue());
    }
    EXPECT_EQ(epoch, TestSupport::TestApp::EPOCH_MILLISECONDS);
    for (double draw : draws) {
        EXPECT_GE(draw, 0.0);
        EXPECT_LE(draw, 1.0);
    }
    // Starts the sequence from its beginning although the first application has already drawn four
    // numbers; the same seed gives equal values, so the comparison can be exact.
    TestSupport::TestApp second;
    for (double draw : draws) {
        EXPECT_EQ(second->RandomValue(), draw);
    }
}

TEST_F(FrameLoopTest, ServicesAreMadeOnceAndDestroyedInReverseOrderAfterObjects)
{
    // Local structs cannot use the test's ordinary locals, so their destructors and hooks reach
    // `order` through this static pointer.
    static std::vector<std::string>* s_order = nullptr;
    std::vector<std::string> order;
    s_order = &order;
    struct First {
        explicit First(Application&) {}
        ~First() { s_order->push_back("first"); }
    };
    struct Second {
        // Asks for another service while its own construction is still under way, so Service has
        // to cope with being called again from inside itself.
        explicit Second(Application& app) { app.Service<First>(); }
        ~Second() { s_order->push_back("second"); }
    };
    struct Watcher : Component {
        void OnDestroyed() override
        {
            // Runs while the application is being torn down, so it also needs Current() to still
            // return that application.
            s_order->push_back(Application::Current()->FindService<First>() != nullptr ? "object(first alive)"
                                                                                       : "object(first gone)");
        }
    };
    {
        TestSupport::TestApp app;
        // FindService only looks and never creates; Service creates on the first call and returns
        // the same object after that.
        EXPECT_EQ(app->FindService<Second>(), nullptr);
        Second& second = app->Service<Second>();
        EXPECT_EQ(&app->Service<Second>(), &second);
        EXPECT_NE(app->FindService<First>(), nullptr);
        SceneObject::Create("Watcher")->AddComponent<Watcher>();
    }
    // Second made First inside its constructor, so First was created first.
    EXPECT_EQ(order, (std::vector<std::string>{"object(first alive)", "second", "first"}));
    // The vector is about to go out of scope, and the static pointer would be left dangling.
    s_order = nullptr;
}

}
