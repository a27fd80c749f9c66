/*
 * Runs singletons and threaded waits inside a real test application whose frames are stepped by
 * hand. The singleton tests ask for Counter in different states (before any object exists, with
 * one already placed, after a scene change, after quitting, in a second application) and count
 * Init calls to see that one instance was set up once. The routine tests run coroutines on the
 * helper that wait for a worker thread, with atomics controlling when the worker may finish. Since
 * nothing advances between StepFrame calls, a test decides exactly when a routine can resume.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <thread>
#include <unistd.h>

#include "core/Utils/CoroutineHelper.h"
#include "core/Utils/MonoSingleton.h"
#include "core/Utils/WaitForThreadedTask.h"
#include "platform/engine/Application.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/SceneObject.h"
#include "support/TestApp.h"

namespace SingletonTests {

using QVCore::Utils::CoroutineHelper;
using QVCore::Utils::MonoSingleton;
using QVCore::Utils::WaitForThreadedTask;

class Counter : public MonoSingleton<Counter> {
public:
    static inline int s_initCalls = 0;

protected:
    // The counter is static and outlives the instances, so it also catches a second initialisation
    // on another object; SetUp resets it.
    void Init() override { ++s_initCalls; }
};

class SingletonTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Counter::s_initCalls = 0;
        m_testApp = std::make_unique<TestSupport::TestApp>();
        m_app = &m_testApp->App();
        Platform::SceneManager::RegisterScene("Main", [](Platform::Scene) {});
        Platform::SceneManager::LoadScene("Main");
    }
    // Some tests call TearDown and SetUp themselves to change applications. They have to end with
    // a SetUp, since the framework calls TearDown once more afterwards.
    void TearDown() override
    {
        m_app = nullptr;
        m_testApp.reset();
    }

    std::size_t ObjectsNamed(const std::string& name)
    {
        std::size_t count = 0;
        for (Platform::Scene scene : Platform::SceneManager::LoadedScenes()) {
            std::vector<Platform::SceneObject*> roots;
            scene.GetRootObjects(roots);
            for (auto* root : roots) {
                count += root->Name() == name ? 1 : 0;
            }
        }
        // Objects kept across scene loads are looked up separately from the loaded scenes, so an
        // instance is counted wherever it lives.
        std::vector<Platform::SceneObject*> kept;
        Platform::SceneManager::KeptScene().GetRootObjects(kept);
        for (auto* root : kept) {
            count += root->Name() == name ? 1 : 0;
        }
        return count;
    }

    std::unique_ptr<TestSupport::TestApp> m_testApp;
    Platform::Application* m_app = nullptr;
};

TEST_F(SingletonTest, InstanceCreatesOneObjectNamedAfterTheTypeAndInitialisesOnce)
{
    EXPECT_FALSE(Counter::Exist());
    EXPECT_EQ(ObjectsNamed("SingletonTests.Counter"), 0u);

    Counter* first = Counter::Instance();
    Counter* second = Counter::Instance();

    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, second);
    EXPECT_TRUE(Counter::Exist());
    EXPECT_TRUE(Counter::isTemporaryInstance());
    EXPECT_EQ(Counter::s_initCalls, 1);
    EXPECT_EQ(ObjectsNamed("SingletonTests.Counter"), 1u);
}

TEST_F(SingletonTest, ExistingComponentIsFoundWhicheverPathComesFirst)
{
    // The first pass adds the component to an active object. The second adds it to an inactive one
    // and asks for Instance() before activating it, so the lookup comes first. Either way there
    // must be one Init call and no temporary object.
    for (bool createdFirst : {true, false}) {
        TearDown();
        Counter::s_initCalls = 0;
        SetUp();
        Platform::SceneObject* holder = Platform::SceneObject::Create("Holder");
        if (!createdFirst) {
            holder->SetActive(false);
        }
        Counter* placed = holder->AddComponent<Counter>();
        EXPECT_EQ(Counter::Instance(), placed) << "created first: " << createdFirst;
        if (!createdFirst) {
            holder->SetActive(true);
        }
        EXPECT_EQ(Counter::Instance(), placed);
        EXPECT_FALSE(Counter::isTemporaryInstance());
        EXPECT_EQ(Counter::s_initCalls, 1) << "created first: " << createdFirst;
    }
}

TEST_F(SingletonTest, LaterDuplicateIsRemovedAtOnce)
{
    Counter* first = Counter::Instance();
    Platform::SceneObject* other = Platform::SceneObject::Create("Other");
    // A Ref is used so that the test can ask whether the component still exists; the duplicate is
    // already destroyed when the check runs.
    Platform::Ref<Counter> duplicate = other->AddComponent<Counter>();

    EXPECT_FALSE(duplicate) << "the duplicate must be gone before the end of the frame";
    EXPECT_EQ(Counter::Instance(), first);
    EXPECT_EQ(Counter::s_initCalls, 1);
}

TEST_F(SingletonTest, InstanceSurvivesASingleSceneLoad)
{
    Platform::SceneManager::RegisterScene("Next", [](Platform::Scene) {});
    // Asking the Ref first tells a surviving instance from a new one that Instance() would create
    // in its place.
    Platform::Ref<Counter> instance = Counter::Instance();
    Platform::SceneManager::LoadScene("Next");
    m_app->StepFrames(3, 0.02);
    EXPECT_TRUE(instance);
    EXPECT_EQ(Counter::Instance(), instance.Get());
}

TEST_F(SingletonTest, AfterQuitNothingIsCreated)
{
    m_app->Quit();
    EXPECT_EQ(Counter::Instance(), nullptr);
    EXPECT_EQ(ObjectsNamed("SingletonTests.Counter"), 0u);
}

TEST_F(SingletonTest, AfterQuitTheExistingInstanceIsStillReturned)
{
    Counter* instance = Counter::Instance();
    m_app->Quit();
    EXPECT_EQ(Counter::Instance(), instance);
}

TEST_F(SingletonTest, EachApplicationStartsWithoutInstances)
{
    Counter::Instance();
    TearDown();
    Counter::s_initCalls = 0;
    SetUp();
    EXPECT_FALSE(Counter::Exist());
    Counter::Instance();
    EXPECT_EQ(Counter::s_initCalls, 1);
}

// The references point to locals of the calling test, which must outlive both the routine and its
// worker.
Platform::Routine WaitForTask(std::atomic<int>& progress, bool& resumed, std::atomic<bool>& release)
{
    WaitForThreadedTask task([&] {
        while (!release.load()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        progress.store(2);
    });
    co_await task;
    // Seeing 2 here means that the worker's last statement ran before the routine went on.
    resumed = progress.load() == 2;
}

TEST_F(SingletonTest, RoutineOnTheHelperResumesOnlyAfterTheTasksLastStatement)
{
    std::atomic<int> progress{0};
    std::atomic<bool> release{false};
    bool resumed = false;
    Platform::RoutineHandle handle = CoroutineHelper::Instance()->Run(WaitForTask(progress, resumed, release));

    // The worker is still held back, so stepping frames alone must not resume the routine.
    m_app->StepFrames(5, 0.02);
    EXPECT_TRUE(handle.IsRunning());
    EXPECT_FALSE(resumed);

    release.store(true);
    // The limit of 2000 rounds, each sleeping at least 1 ms, turns a routine that never resumes
    // into a failed check instead of a hang.
    for (int i = 0; i < 2000 && handle.IsRunning(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        m_app->StepFrame(0.02);
    }
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_TRUE(resumed);
}

Platform::Routine WaitForThrowingTask(bool& resumed, bool& failed)
{
    // The exception stays with the task: the routine resumes as usual and learns of it only
    // through Failed().
    WaitForThreadedTask task([] { throw std::runtime_error("decode failed"); });
    co_await task;
    resumed = true;
    failed = task.Failed();
}

TEST_F(SingletonTest, TaskThatThrowsClearsTheFlagAndTheRoutineGoesOn)
{
    bool resumed = false;
    bool failed = false;
    Platform::RoutineHandle handle = CoroutineHelper::Instance()->Run(WaitForThrowingTask(resumed, failed));
    for (int i = 0; i < 2000 && handle.IsRunning(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        m_app->StepFrame(0.02);
    }
    EXPECT_TRUE(resumed);
    EXPECT_TRUE(failed);
}

TEST_F(SingletonTest, StoppingTheRoutineJoinsTheWorker)
{
    std::atomic<int> progress{0};
    std::atomic<bool> release{false};
    bool resumed = false;
    Platform::RoutineHandle handle = CoroutineHelper::Instance()->Run(WaitForTask(progress, resumed, release));
    // Stop() blocks this thread until the worker ends, so the release has to come from another
    // thread; setting it after Stop() would wait forever.
    std::thread releaser([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        release.store(true);
    });
    handle.Stop();
    // The frame's destruction waited for the worker, so its last statement has run.
    EXPECT_EQ(progress.load(), 2);
    // The routine was destroyed while suspended, so the code after its co_await never ran.
    EXPECT_FALSE(resumed);
    releaser.join();
}

}
