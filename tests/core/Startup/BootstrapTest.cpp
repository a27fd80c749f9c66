/*
 * Runs start-up inside a test application and checks what it leaves behind. A test makes the
 * application first, then loads a scene or adds a Bootstrap component directly, and afterwards
 * looks at the registered services through Zazoruze and Quorvin. The tests about saved state run
 * two applications in turn on one data directory, so that the second sees just what the first one
 * got onto disk. Anything that start-up reads, such as the device profile or a stored flag, has to
 * be set between making the application and loading the scene.
 */
#include "core/Bootstrap.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/Scenes/BootScene.h"
#include "core/Events/CoreEvents.h"
#include "core/Quorvin.h"
#include "core/SaveData/FrameworkBuckets.h"
#include "core/Utils/Encryption.h"
#include "core/Utils/VendorID.h"
#include "core/Zazoruze.h"
#include "game/SaveData/BucketGameplaySubmodule.h"
#include "platform/device/DeviceInfo.h"
#include "platform/device/Permissions.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneManager.h"
#include "platform/storage/PreferenceStore.h"
#include "tests/core/CoreTestApp.h"
#include "tests/core/Startup/StartupTestApp.h"

namespace
{

using QVCore::Bootstrap;
using QVCore::Zazoruze;

constexpr double FRAME_SECONDS = 1.0 / 60.0;
constexpr std::string_view BEST_SCORE = BucketGameplaySubmodule::BEST_SCORE;
constexpr std::string_view GAMEPLAY_BUCKET = BucketGameplaySubmodule::BUCKET_KEY;

// Records, when its object is first activated, its object's name and whether the core services
// were already registered.
class ActivationRecorder : public Platform::Component
{
public:
    explicit ActivationRecorder(std::vector<std::string>& log) : m_log(log) {}
    // The suffix is decided at the moment of activation: " after" means Zazoruze::Core() was
    // already filled when this object woke, " before" that it was still null.
    void OnCreated() override { m_log.push_back(Owner().Name() + (Zazoruze::Core() != nullptr ? " after" : " before")); }

private:
    // Owned by the test. It has to stay alive for as long as objects holding this component can
    // still be activated.
    std::vector<std::string>& m_log;
};

// A first scene with a start-up component and, waiting inactive, the named objects in its
// execution-order list; "Unlisted" waits inactive too but is not in the list.
void RegisterOrderedScene(const std::string& sceneName, std::vector<std::string> listed, std::vector<std::string>& log)
{
    // The names are captured by copy because this function has returned by the time the builder
    // runs. The log is captured by reference, and loading the scene twice runs the builder twice
    // against the same log.
    Platform::SceneManager::RegisterScene(sceneName, [listed, &log](Platform::Scene) {
        std::vector<Platform::Ref<Platform::SceneObject>> order;
        for (const std::string& name : listed)
        {
            Platform::SceneObject* object = Platform::SceneObject::Create(name);
            // Must come before AddComponent. On an active object the recorder would log at once,
            // before the start-up component exists, and the entry would read " before".
            object->SetActive(false);
            object->AddComponent<ActivationRecorder>(log);
            order.emplace_back(object);
        }
        Platform::SceneObject* unlisted = Platform::SceneObject::Create("Unlisted");
        unlisted->SetActive(false);
        unlisted->AddComponent<ActivationRecorder>(log);
        // StartUp is active, so adding Bootstrap registers the services at once and the list is
        // handed over afterwards. The listed objects are nevertheless awake by the time LoadScene
        // returns, which the tests rely on when they read the log without stepping a frame.
        Platform::SceneObject::Create("StartUp")->AddComponent<Bootstrap>()->SetSceneExecutionOrder(order);
    });
}

// Needs a current application. A failed ASSERT leaves this helper alone, not the test that called
// it, so the caller carries on with the failure recorded.
void LoadBootScene()
{
    BootScene::Register();
    ASSERT_TRUE(Platform::SceneManager::LoadScene(BootScene::SCENE_NAME));
    ASSERT_TRUE(Bootstrap::Instance());
}

TEST(BootstrapTest, ListedObjectsWakeInListOrderAfterEveryServiceIsRegistered)
{
    CoreTest::TestApp app;
    std::vector<std::string> log;
    RegisterOrderedScene("Ordered", {"Third", "First", "Second"}, log);
    ASSERT_TRUE(Platform::SceneManager::LoadScene("Ordered"));
    // Compares order and suffix together: a listed object woken too early would show as "Third
    // before", for instance, and a woken unlisted one as a fourth entry.
    EXPECT_EQ(log, (std::vector<std::string>{"Third after", "First after", "Second after"}));
    ASSERT_NE(Platform::SceneManager::FindFirst<ActivationRecorder>(true), nullptr);
    EXPECT_EQ(Platform::SceneObject::Find("Unlisted"), nullptr) << "an object outside the list stays inactive";
}

TEST(BootstrapTest, AnEmptyExecutionOrderStillRegistersTheServices)
{
    CoreTest::TestApp app;
    std::vector<std::string> log;
    RegisterOrderedScene("Empty", {}, log);
    ASSERT_TRUE(Platform::SceneManager::LoadScene("Empty"));
    EXPECT_TRUE(log.empty());
    EXPECT_NE(Zazoruze::Core(), nullptr);
}

TEST(BootstrapTest, ASecondStartUpComponentDestroysItselfAndLeavesTheFirstServices)
{
    CoreTest::TestApp app;
    std::vector<std::string> log;
    RegisterOrderedScene("Ordered", {"Manager"}, log);
    ASSERT_TRUE(Platform::SceneManager::LoadScene("Ordered"));
    const Platform::Ref<Bootstrap> first = Bootstrap::Instance();
    // Kept as a plain address: the check below is that the hub still holds the very same access
    // object, not an equal one.
    QVCore::CoreAccess* core = Zazoruze::Core();
    const auto saveData = first->GetSaveDataManager();

    ASSERT_TRUE(Platform::SceneManager::LoadScene("Ordered"));
    // One frame runs before the components are counted, so a destruction that is put off until the
    // end of the frame has taken effect.
    app.App().StepFrame(FRAME_SECONDS);

    EXPECT_EQ(Bootstrap::Instance().Get(), first.Get());
    EXPECT_EQ(Zazoruze::Core(), core);
    EXPECT_EQ(first->GetSaveDataManager(), saveData);
    EXPECT_EQ(Platform::SceneManager::FindAll<Bootstrap>(true).size(), 1u);
    EXPECT_EQ(log, (std::vector<std::string>{"Manager after"})) << "the second scene's list is never activated";
}

TEST(BootstrapTest, TheStartUpComponentIsKeptAcrossSceneLoads)
{
    CoreTest::TestApp app;
    LoadBootScene();
    const Platform::Ref<Bootstrap> first = Bootstrap::Instance();
    Platform::SceneManager::RegisterScene("Elsewhere", [](Platform::Scene) {});
    ASSERT_TRUE(Platform::SceneManager::LoadScene("Elsewhere"));
    app.App().StepFrame(FRAME_SECONDS);
    // The reference turns false if loading the other scene destroyed the component, so this has to
    // hold before first is dereferenced.
    ASSERT_TRUE(first);
    EXPECT_EQ(first->Owner().GetScene(), Platform::SceneManager::KeptScene());
}

TEST(BootstrapTest, WithoutInterfacesStartUpCompletesWithTheFrameworkBucketsOnly)
{
    CoreTest::TestApp app;
    // No scene and no interfaces: adding the component to an active object is enough to run
    // start-up, and the hub is filled by the next line.
    Platform::SceneObject::Create("StartUp")->AddComponent<Bootstrap>();
    ASSERT_NE(Zazoruze::Core(), nullptr);
    Quorvin::SetInt(BEST_SCORE, 5);
    // The write to a key that no bucket declares is dropped, so the read gives back its default of
    // -1 and not 5. BOOT_COUNT below belongs to a framework bucket, and there the same write is
    // kept.
    EXPECT_EQ(Quorvin::GetInt(BEST_SCORE, -1), -1) << "the game's buckets come only through its save-data interface";
    Quorvin::SetInt(QVCore::SaveData::BucketUseStats::BOOT_COUNT, 5);
    EXPECT_EQ(Quorvin::GetInt(QVCore::SaveData::BucketUseStats::BOOT_COUNT, -1), 5);
}

// Subscribes to the four fan-out events of CoreEvents and records, at each, whether the game's
// bucket text had yet reached the store in memory and on disk.
class FanOutRecorder
{
public:
    FanOutRecorder(const StartupTest::DataDir& dir, Platform::PreferenceStore& store) : m_dir(dir), m_store(store)
    {
        using QVCore::Events::CoreEvents;
        CoreEvents::highPriorityOnApplicationPause.Add(this, [this](bool paused) { Record("high", paused); });
        CoreEvents::lowPriorityOnApplicationPause.Add(this, [this](bool paused) { Record("low", paused); });
        CoreEvents::highPriorityOnApplicationQuit.Add(this, [this] { Record("high quit"); });
        CoreEvents::lowPriorityOnApplicationQuit.Add(this, [this] { Record("low quit"); });
    }
    // The handlers capture this, so they must be gone before the object is. Remove takes the same
    // owner pointer that Add was given.
    ~FanOutRecorder()
    {
        using QVCore::Events::CoreEvents;
        CoreEvents::highPriorityOnApplicationPause.Remove(this);
        CoreEvents::lowPriorityOnApplicationPause.Remove(this);
        CoreEvents::highPriorityOnApplicationQuit.Remove(this);
        CoreEvents::lowPriorityOnApplicationQuit.Remove(this);
    }

    // Remembers the bucket text as it stands before the next step.
    void Mark()
    {
        // Call this after setting a score. The new score sits in the bucket and reaches the
        // store's text only on a save, so the text taken here is still the old one and any later
        // difference means that a save has happened.
        m_before = m_store.GetString(GAMEPLAY_BUCKET);
        m_calls.clear();
    }
    const std::vector<std::string>& Calls() const { return m_calls; }

private:
    void Record(const std::string& event, bool paused) { Record(event + (paused ? " pause" : " resume")); }
    void Record(const std::string& event)
    {
        const std::string inMemory = m_store.GetString(GAMEPLAY_BUCKET);
        const bool written = inMemory != m_before;
        // Without the test of written, an unchanged text would count as flushed. On resume, memory
        // and disk both still hold what the pause saved, so the two would be equal although
        // nothing was saved in this step.
        const bool flushed = written && m_dir.StoredOnDisk(GAMEPLAY_BUCKET) == inMemory;
        m_calls.push_back(event + (written ? " written" : " unwritten") + (flushed ? " flushed" : ""));
    }

    const StartupTest::DataDir& m_dir;
    Platform::PreferenceStore& m_store;
    std::string m_before;
    std::vector<std::string> m_calls;
};

TEST(BootstrapTest, PauseResumeAndQuitSaveBetweenTheirHighAndLowPriorityEvents)
{
    StartupTest::DataDir dir;
    // Held by pointer so that the application can be destroyed halfway through the test while the
    // directory lives on.
    auto owned = std::make_unique<CoreTest::TestApp>(dir.Config());
    CoreTest::TestApp& app = *owned;
    LoadBootScene();
    Platform::PreferenceStore& store = app->Service<Platform::PreferenceStore>();
    FanOutRecorder recorder(dir, store);

    struct Step
    {
        const char* name;
        std::int32_t score;
        std::function<void()> act;
        std::vector<std::string> expected;
    };
    // Each step sets a different score so that a save is sure to change the text. Pause with 10:
    // the high event sees the old text, the save runs, and the low event finds the new text in
    // memory and on disk. Resume with 20 raises both events, but neither sees new text. Quit with
    // 30 behaves like pause. The order matters, as resume needs the pause before it and quit comes
    // last.
    const std::vector<Step> steps = {
        {"pause", 10, [&] { app->SetPaused(true); }, {"high pause unwritten", "low pause written flushed"}},
        {"resume", 20, [&] { app->SetPaused(false); }, {"high resume unwritten", "low resume unwritten"}},
        {"quit", 30, [&] { app->Quit(); }, {"high quit unwritten", "low quit written flushed"}},
    };
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.name);
        Quorvin::SetInt(BEST_SCORE, step.score);
        recorder.Mark();
        step.act();
        EXPECT_EQ(recorder.Calls(), step.expected);
    }

    // The first application goes before the second is made on the same directory, so the 30 read
    // below can only have come from the file that quit wrote.
    owned.reset();
    auto next = dir.MakeApp();
    LoadBootScene();
    EXPECT_EQ(Quorvin::GetInt(BEST_SCORE, 0), 30);
}

TEST(BootstrapTest, TheVendorIdIsKeptInTheDeviceBucketAcrossRestarts)
{
    StartupTest::DataDir dir;
    std::string first;
    {
        auto app = dir.MakeApp();
        Platform::DeviceProfile profile = app->Service<Platform::DeviceInfo>().Profile();
        profile.deviceUniqueIdentifier = "device-a";
        // Set before the boot scene loads, so that the id is worked out from "device-a". The
        // stored value is the MD5 hash of that string.
        app->Service<Platform::DeviceInfo>().SetProfile(profile);
        LoadBootScene();
        first = QVCore::Utils::VendorID::get();
        EXPECT_EQ(first, QVCore::Utils::Encryption::CalculateMD5Hash("device-a"));
        EXPECT_EQ(Quorvin::GetString(QVCore::SaveData::BucketDevice::VENDOR_ID, std::nullopt), first);
        // Saves the device bucket. The block then ends the first application before the second is
        // made.
        app->Quit();
    }
    auto app = dir.MakeApp();
    Platform::DeviceProfile profile = app->Service<Platform::DeviceInfo>().Profile();
    profile.deviceUniqueIdentifier = "device-b";
    app->Service<Platform::DeviceInfo>().SetProfile(profile);
    LoadBootScene();
    // An id worked out afresh would be the hash of "device-b", so equality with the first one
    // shows that the stored id takes precedence.
    EXPECT_EQ(QVCore::Utils::VendorID::get(), first) << "a stored vendor id outlives a changed device id";
}

// One start-up situation and its outcome. The first three flags are the input: whether the asked
// flag is already stored, whether the permission is already held, and what the user would answer.
// The rest is what must be true after two frames.
struct PermissionCase
{
    const char* name;
    bool askedBefore;
    bool granted;
    bool userGrants;
    // Whether this run writes the flag. It is false when the flag was stored beforehand, although
    // the key then exists at the end too.
    bool expectFlagWritten;
    std::size_t expectRequests;
    bool expectGrantedAfter;
};

class StoragePermissionTest : public ::testing::TestWithParam<PermissionCase>
{
};

TEST_P(StoragePermissionTest, TheFirstFrameAsksOnlyWhenNeverAskedAndNotHeld)
{
    const PermissionCase& param = GetParam();
    CoreTest::TestApp app;
    const std::string permission(Bootstrap::WRITE_EXTERNAL_STORAGE_PERMISSION);
    app.App().Service<Platform::DeviceInfo>().SetPermissionGranted(permission, param.granted);
    Platform::Permissions& permissions = app.App().Service<Platform::Permissions>();
    // Used only if a request is made. In the last case the user would agree, yet the permission
    // stays ungranted because nobody asks.
    permissions.SetUserAnswer([&](const std::string&) { return param.userGrants; });
    Platform::PreferenceStore& store = app.App().Service<Platform::PreferenceStore>();
    if (param.askedBefore)
    {
        store.SetInt(Bootstrap::PERMISSIONS_ASKED_KEY, 1);
    }

    LoadBootScene();
    EXPECT_TRUE(permissions.Requested().empty()) << "nothing is asked before the first frame";
    // The second frame also shows that the question is not repeated: the expected count is still 1
    // in the cases that ask.
    app.App().StepFrames(2, FRAME_SECONDS);

    EXPECT_EQ(store.HasKey(Bootstrap::PERMISSIONS_ASKED_KEY), param.askedBefore || param.expectFlagWritten);
    if (param.expectFlagWritten)
    {
        EXPECT_EQ(store.GetInt(Bootstrap::PERMISSIONS_ASKED_KEY), 1);
    }
    EXPECT_EQ(permissions.Requested().size(), param.expectRequests);
    EXPECT_EQ(permissions.IsGranted(permission), param.expectGrantedAfter);
}

// A permission already held leaves the flag unwritten. Once asked, the flag is written whether the
// user refuses or agrees. A flag from an earlier run stops the request even though the permission
// is not held.
INSTANTIATE_TEST_SUITE_P(
    Cases, StoragePermissionTest,
    ::testing::Values(PermissionCase{"HeldIsNeverWritten", false, true, false, false, 0, true},
                      PermissionCase{"NotHeldAndRefused", false, false, false, true, 1, false},
                      PermissionCase{"NotHeldAndGranted", false, false, true, true, 1, true},
                      PermissionCase{"AskedBeforeIsNotAskedAgain", true, false, true, false, 0, false}),
    [](const ::testing::TestParamInfo<PermissionCase>& info) { return std::string(info.param.name); });

// Empty on purpose: the test looks at pointer identity and at how often the factory ran.
struct CountedAsset
{
};

TEST(BootstrapTest, AMemoryWarningDropsOnlyUnreferencedAssets)
{
    CoreTest::TestApp app;
    LoadBootScene();
    int made = 0;
    auto factory = [&made] {
        ++made;
        return std::make_shared<CountedAsset>();
    };
    Platform::Resources::RegisterAsset<CountedAsset>("Test/Held", factory);
    Platform::Resources::RegisterAsset<CountedAsset>("Test/Dropped", factory);
    const std::shared_ptr<CountedAsset> held = Platform::Resources::LoadAsset<CountedAsset>("Test/Held");
    // The result is thrown away, so nothing outside the resource cache refers to this asset when
    // the warning comes.
    Platform::Resources::LoadAsset<CountedAsset>("Test/Dropped");
    ASSERT_EQ(made, 2);

    Bootstrap::Instance()->HandleRecievedMemoryWarning();

    EXPECT_EQ(Platform::Resources::LoadAsset<CountedAsset>("Test/Held"), held);
    Platform::Resources::LoadAsset<CountedAsset>("Test/Dropped");
    // Two loads made two assets. After the warning "Test/Held" comes back as the same object
    // without a factory call, and "Test/Dropped" has to be built again, which makes three.
    EXPECT_EQ(made, 3) << "only the asset nothing held is made again";
}

}
