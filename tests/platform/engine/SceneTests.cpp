/*
 * Drives the scene manager and the resource store through a test application, with TestApp::Step
 * standing in for the frame loop. SceneFixture registers four small scenes whose roots write their
 * lifecycle hooks into a shared log, so tests can check both which objects exist and in what order
 * they came alive or were destroyed. Loads and unloads are requested first, and the frames are
 * then stepped by hand to see when each takes effect. ResourceFixture instead writes real files to
 * a temporary directory and leaves it to each test to start the application, since the assets
 * directory is part of its configuration.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "EngineTestTypes.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/SceneObject.h"
#include "support/TestApp.h"

using namespace Platform;
using EngineTest::HookRecorder;
using EngineTest::Log;

namespace {

// GoogleTest builds a new fixture for each test, so the log starts empty each time. It is shared
// by pointer because the recorders hold it as well as the test.
struct SceneFixture : ::testing::Test {
    TestSupport::TestApp app;
    std::shared_ptr<Log> log = std::make_shared<Log>();

    void SetUp() override
    {
        // The order of this list fixes the build indices the tests rely on: Boot 0, StageA 1,
        // StageB 2, Lighting 3. A new scene belongs at the end, or the expected numbers change.
        for (const char* name : {"Boot", "StageA", "StageB", "Lighting"}) {
            // The name is captured as a bare pointer, which holds because it points to a string
            // literal. The fixture is captured for its log, so the builder may only run while the
            // fixture lives.
            SceneManager::RegisterScene(name, [this, name](Scene scene) {
                SceneObject* root = SceneObject::Create(std::string(name) + "Root");
                root->AddComponent<HookRecorder>(log, name);
                SceneObject::Create("Child", root);
            });
        }
    }

    // Keeps the order in which the manager lists its scenes, so comparisons with the result check
    // load order as well as membership.
    static std::vector<std::string> LoadedNames()
    {
        std::vector<std::string> names;
        for (Scene scene : SceneManager::LoadedScenes()) {
            names.push_back(scene.Name());
        }
        return names;
    }
};

TEST_F(SceneFixture, RegistrationGivesBuildIndicesInOrder)
{
    EXPECT_EQ(SceneManager::BuildIndexOf("Boot"), 0);
    EXPECT_EQ(SceneManager::BuildIndexOf("Lighting"), 3);
    // Registering a known name again gives back its existing index, 1, and adds no entry: the
    // count below is still 4.
    EXPECT_EQ(SceneManager::RegisterScene("StageA", [](Scene) {}), 1);
    EXPECT_EQ(SceneManager::SceneCountInBuild(), 4);
    EXPECT_FALSE(SceneManager::CanLoad("Missing"));
    // An unknown name is reported through the return value, false here and a null operation in the
    // asynchronous form, so callers have to check before using the operation.
    EXPECT_FALSE(SceneManager::LoadScene("Missing"));
    EXPECT_EQ(SceneManager::LoadSceneAsync("Missing"), nullptr);
}

TEST_F(SceneFixture, LoadOutsideAFrameBuildsAtOnceAndObjectsComeAliveAfterTheBuilder)
{
    SceneManager::RegisterScene("Ordered", [this](Scene scene) {
        SceneObject::Create("A")->AddComponent<HookRecorder>(log, "a");
        // This entry lands ahead of "a.created" although the component was added first: hooks wait
        // until the whole builder has returned, so a builder can finish wiring its objects before
        // any of them runs.
        log->push_back("builder returned soon");
        // Objects made inside a builder belong to the scene being built, with no need to name it.
        EXPECT_EQ(SceneObject::Create("B")->GetScene(), scene);
    });
    ASSERT_TRUE(SceneManager::LoadScene("Ordered"));
    EXPECT_EQ(*log, (Log{"builder returned soon", "a.created", "a.enabled"}));
    Scene scene = SceneManager::GetActiveScene();
    EXPECT_EQ(scene.Name(), "Ordered");
    EXPECT_TRUE(scene.IsLoaded());
    // The fixture took indices 0 to 3, so this fifth registration gets 4. The two roots counted
    // below are A and B, both created without a parent.
    EXPECT_EQ(scene.BuildIndex(), 4);
    EXPECT_EQ(scene.RootCount(), 2u);
    EXPECT_EQ(scene.RootObjects()[0]->Name(), "A");
}

TEST_F(SceneFixture, AdditiveAsyncLoadProgressesOverFramesAndHonoursActivation)
{
    SceneManager::LoadScene("Boot");
    int loadedEvents = 0;
    // The fixture pointer is the key under which the handler is removed at the end. Boot was
    // loaded before this, so the handler sees just the additive load.
    SceneManager::SceneLoaded().Add(this, [&loadedEvents](Scene, LoadSceneMode mode) {
        EXPECT_EQ(mode, LoadSceneMode::Additive);
        ++loadedEvents;
    });
    std::shared_ptr<SceneOperation> operation = SceneManager::LoadSceneAsync("StageA", LoadSceneMode::Additive);
    ASSERT_NE(operation, nullptr);
    // Holding activation lets the loading phase run but stops it short of building the scene. It
    // has to be set before the frames are stepped, as the load would otherwise complete.
    operation->SetAllowActivation(false);
    int completions = 0;
    operation->AddCompleted([&completions](SceneOperation& done) {
        EXPECT_TRUE(done.IsDone());
        ++completions;
    });
    EXPECT_FLOAT_EQ(operation->Progress(), 0.0f);
    EXPECT_FALSE(operation->GetScene().IsLoaded());
    EXPECT_TRUE(operation->GetScene().IsValid());

    // One frame gives half of the loading share, 0.45 of 0.9. The second reaches 0.9, and the
    // remaining four steps below change nothing while activation is held.
    app.Step();
    EXPECT_FLOAT_EQ(operation->Progress(), 0.45f);
    app.Step(5);
    EXPECT_FLOAT_EQ(operation->Progress(), 0.9f);
    EXPECT_FALSE(operation->IsDone());
    // The builder has not run yet: at 0.9 the scene handle is valid, but its objects do not exist.
    EXPECT_EQ(SceneObject::Find("StageARoot"), nullptr);

    operation->SetAllowActivation(true);
    // With activation allowed, a single frame builds the scene, moves progress from 0.9 to 1 and
    // fires the completion and the loaded event once each.
    app.Step();
    EXPECT_TRUE(operation->IsDone());
    EXPECT_FLOAT_EQ(operation->Progress(), 1.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(loadedEvents, 1);
    EXPECT_NE(SceneObject::Find("StageARoot"), nullptr);
    EXPECT_EQ(LoadedNames(), (std::vector<std::string>{"Boot", "StageA"}));
    // An additive load does not take over the active scene.
    EXPECT_EQ(SceneManager::GetActiveScene().Name(), "Boot");

    // A completion added afterwards runs at once.
    operation->AddCompleted([&completions](SceneOperation&) { ++completions; });
    EXPECT_EQ(completions, 2);
    // The handler refers to a local counter, so it must be gone before this function returns.
    SceneManager::SceneLoaded().Remove(this);
}

TEST_F(SceneFixture, LoadsFinishInOrderSoAHeldLoadHoldsLaterOnes)
{
    SceneManager::LoadScene("Boot");
    // No mode is passed, and Boot is still listed at the end: the asynchronous load adds a scene
    // by default.
    auto first = SceneManager::LoadSceneAsync("StageA");
    auto second = SceneManager::LoadSceneAsync("StageB");
    first->SetAllowActivation(false);
    // Both loads get through their loading phase, but the second waits at 0.9 behind the first
    // although its own activation was never held. Code that holds one load therefore also delays
    // those requested after it.
    app.Step(5);
    EXPECT_FALSE(first->IsDone());
    EXPECT_FALSE(second->IsDone());
    EXPECT_FLOAT_EQ(second->Progress(), 0.9f);
    first->SetAllowActivation(true);
    // Releasing the first is enough for both to finish in the same frame, in request order.
    app.Step();
    EXPECT_TRUE(first->IsDone());
    EXPECT_TRUE(second->IsDone());
    EXPECT_EQ(LoadedNames(), (std::vector<std::string>{"Boot", "StageA", "StageB"}));
}

TEST_F(SceneFixture, SingleLoadReplacesScenesButKeepsObjectsKeptAcrossLoads)
{
    SceneManager::LoadScene("Boot");
    SceneManager::LoadScene("StageA", LoadSceneMode::Additive);
    SceneObject* keeper = SceneObject::Create("Keeper");
    SceneObject* keptChild = SceneObject::Create("KeptChild", keeper);
    keeper->AddComponent<HookRecorder>(log, "keeper");
    // The call is made on the child, yet the root is what the checks below find alive: keeping any
    // object keeps the hierarchy it belongs to.
    KeepAcrossLoads(keptChild);
    // A Ref turns false once its object is destroyed, so it can be tested after the load, where a
    // raw pointer would dangle.
    const Ref<SceneObject> bootRoot(SceneObject::Find("BootRoot"));
    // Drops the entries of the setup, so the counts at the end concern just the replacing load.
    log->clear();

    auto operation = SceneManager::LoadSceneAsync("StageB", LoadSceneMode::Single);
    // Two frames bring the load to 0.9 and the third builds it, so three is the smallest number
    // that completes it.
    app.Step(3);
    ASSERT_TRUE(operation->IsDone());
    EXPECT_FALSE(bootRoot);
    EXPECT_EQ(LoadedNames(), (std::vector<std::string>{"StageB"}));
    EXPECT_EQ(SceneManager::GetActiveScene().Name(), "StageB");
    EXPECT_EQ(SceneObject::Find("Keeper"), keeper);
    // The kept object has moved to a separate scene that has no build index, hence -1, and that
    // does not appear among the loaded names.
    EXPECT_EQ(keeper->GetScene(), SceneManager::KeptScene());
    EXPECT_EQ(SceneManager::KeptScene().BuildIndex(), -1);
    EXPECT_EQ(std::count(log->begin(), log->end(), "keeper.destroyed"), 0);
    // Each replaced scene destroys its root exactly once; a second entry would mean a hook ran
    // twice.
    EXPECT_EQ(std::count(log->begin(), log->end(), "Boot.destroyed"), 1);
    EXPECT_EQ(std::count(log->begin(), log->end(), "StageA.destroyed"), 1);
}

TEST_F(SceneFixture, UnloadIsAsynchronousAndTheFirstSceneStays)
{
    SceneManager::LoadScene("Boot");
    SceneManager::LoadScene("StageA", LoadSceneMode::Additive);
    SceneManager::LoadScene("Lighting", LoadSceneMode::Additive);
    // Makes a scene active that is about to be unloaded, so the test also covers the active scene
    // falling back to Boot.
    ASSERT_TRUE(SceneManager::SetActiveScene(SceneManager::GetSceneByName("Lighting")));
    std::vector<std::string> unloaded;
    SceneManager::SceneUnloaded().Add(this, [&unloaded](Scene scene) { unloaded.push_back(scene.Name()); });

    // Stages go and come by name, the first scene (build index 0) stays loaded throughout.
    auto stage = SceneManager::UnloadSceneAsync("StageA");
    auto lighting = SceneManager::UnloadSceneAsync(SceneManager::GetSceneByBuildIndex(3));
    ASSERT_NE(stage, nullptr);
    ASSERT_NE(lighting, nullptr);
    // StageA is already on its way out, so a second request gives no operation, even though its
    // objects can still be found until the next frame.
    EXPECT_EQ(SceneManager::UnloadSceneAsync("StageA"), nullptr);
    EXPECT_FALSE(stage->IsDone());
    EXPECT_NE(SceneObject::Find("StageARoot"), nullptr);
    app.Step();
    EXPECT_TRUE(stage->IsDone());
    EXPECT_TRUE(lighting->IsDone());
    // Both unloads finish in one frame and report in the order they were requested.
    EXPECT_EQ(unloaded, (std::vector<std::string>{"StageA", "Lighting"}));
    EXPECT_EQ(SceneObject::Find("StageARoot"), nullptr);
    EXPECT_EQ(LoadedNames(), (std::vector<std::string>{"Boot"}));
    EXPECT_EQ(SceneManager::GetActiveScene().Name(), "Boot");
    EXPECT_EQ(SceneManager::GetSceneAt(0).BuildIndex(), 0);

    // The last loaded scene cannot be unloaded.
    EXPECT_EQ(SceneManager::UnloadSceneAsync("Boot"), nullptr);
    // Looking up a scene that is no longer loaded gives an invalid handle rather than a stale one.
    EXPECT_FALSE(SceneManager::GetSceneByName("StageA").IsValid());
    SceneManager::SceneUnloaded().Remove(this);
}

TEST_F(SceneFixture, LoadDuringAFrameHappensAtItsEnd)
{
    // Requests a load from inside a frame hook and looks for the result in the same call. The flag
    // limits this to the first frame, as each further frame would request StageA again.
    struct Loader : Component {
        void OnFrame() override
        {
            if (!done) {
                done = true;
                SceneManager::LoadScene("StageA", LoadSceneMode::Additive);
                stillAbsent = SceneObject::Find("StageARoot") == nullptr;
            }
        }
        bool done = false;
        bool stillAbsent = false;
    };
    // No frame is running here, so Boot is built at once and the loader has a scene to live in
    // before the step.
    SceneManager::LoadScene("Boot");
    auto* loader = SceneObject::Create("Loader")->AddComponent<Loader>();
    app.Step();
    EXPECT_TRUE(loader->stillAbsent);
    EXPECT_NE(SceneObject::Find("StageARoot"), nullptr);
}

TEST_F(SceneFixture, RoutineCanAwaitALoad)
{
    SceneManager::LoadScene("Boot");
    int doneFrame = 0;
    // The counter is passed as a parameter instead of being captured: parameters are copied into
    // the coroutine frame, while captures stay in the lambda object and are lost if that goes
    // before the routine ends.
    auto body = [](int* doneFrame) -> Routine {
        auto operation = SceneManager::LoadSceneAsync("StageA");
        co_await operation;
        *doneFrame = Application::Current()->FrameCount();
    };
    auto* host = SceneObject::Create("Host")->AddComponent<EngineTest::RoutineHost>();
    host->StartRoutine(body(&doneFrame));
    app.Step(5);
    EXPECT_EQ(doneFrame, 4);  // 0.9 after two frames, built at the end of frame 3, seen in frame 4
}

TEST_F(SceneFixture, TemplatesInstantiateUnderAParentAndComeAliveAfterBuilding)
{
    SceneManager::LoadScene("Boot");
    Resources::RegisterTemplate("Popups/Confirm", [this](SceneObject& root) {
        root.AddComponent<HookRecorder>(log, "root");
        SceneObject* button = SceneObject::Create("Button", &root);
        button->AddComponent<HookRecorder>(log, "button");
        // Set in the button's local space; under a parent at x = 10 it comes out at 10 + 1 = 11 in
        // the world, which shows that the instance really hangs below the parent.
        button->GetTransform().SetLocalPosition(glm::vec3(1.0f, 0.0f, 0.0f));
        log->push_back("built");
    });
    SceneObject* parent = SceneObject::Create("Canvas");
    parent->GetTransform().SetPosition(glm::vec3(10.0f, 0.0f, 0.0f));
    log->clear();

    SceneObject* instance = Resources::Instantiate("Popups/Confirm", parent);
    ASSERT_NE(instance, nullptr);
    // As with scenes, hooks wait for the builder. They then run parent first, with created and
    // enabled paired for one object before the next begins.
    EXPECT_EQ(*log, (Log{"built", "root.created", "root.enabled", "button.created", "button.enabled"}));
    // The instance is named after the last part of the template path.
    EXPECT_EQ(instance->Name(), "Confirm");
    EXPECT_EQ(instance->Parent(), parent);
    EXPECT_EQ(parent->ChildCount(), 1u);
    EXPECT_FLOAT_EQ(instance->FindChild("Button")->GetTransform().Position().x, 11.0f);

    // The overload with a pose takes no parent, so the instance becomes a root of the active
    // scene.
    SceneObject* second = Resources::Instantiate("Popups/Confirm", glm::vec3(0.0f, 5.0f, 0.0f), glm::quat(1, 0, 0, 0));
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->Parent(), nullptr);
    EXPECT_EQ(second->GetScene(), SceneManager::GetActiveScene());
    EXPECT_FLOAT_EQ(second->GetTransform().Position().y, 5.0f);

    // Template paths are case-sensitive, and an unknown one gives null.
    EXPECT_EQ(Resources::Instantiate("Popups/confirm", parent), nullptr);
    EXPECT_TRUE(Resources::HasTemplate("Popups/Confirm"));
}

class ResourceFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps test processes running side by side from sharing, and deleting, one
        // directory.
        m_assets = std::filesystem::temp_directory_path() / ("qv-assets-" + std::to_string(::getpid()));
        std::filesystem::create_directories(m_assets / "Configs");
        Write("Configs/Tuning.json", "{\"speed\":3}");
        Write("Configs/Plain", "exact");
        Write("Configs/Notes.txt", "notes");
        // The explicit length of 3 keeps the zero byte; built from the literal alone, the string
        // would end before it.
        Write("Configs/Blob.bytes", std::string("\x01\x00\x02", 3));
        Write("Configs/Both", "no extension");
        Write("Configs/Both.json", "json");
        Write("Secret.txt", "outside");
    }
    void TearDown() override { std::filesystem::remove_all(m_assets); }

    void Write(const std::string& path, const std::string& content)
    {
        // The temporary stream closes at the end of the statement, so the content is written
        // before a test reads it. Binary mode keeps the bytes unchanged on platforms that
        // translate line ends.
        std::ofstream(m_assets / path, std::ios::binary) << content;
    }

    std::filesystem::path m_assets;
};

TEST_F(ResourceFixture, TextAssetsByCaseSensitivePathWithExtensionsTriedInOrder)
{
    Platform::ApplicationConfig config;
    // This names m_assets by way of a parent step: the configured root may contain one, while the
    // asset paths in the table below may not.
    config.assetsDir = m_assets / "Configs" / "..";
    TestSupport::TestApp app(config);
    struct Case {
        const char* path;
        std::optional<std::string> expected;
    };
    // An exact file name wins over one with an added extension, so "Configs/Both" reads the bare
    // file and not Both.json. A directory, an empty path, an absolute path and a path with a
    // parent step all give no value. "Configs/../Secret" would resolve to the Secret.txt written
    // above, so its empty result comes from the form of the path.
    const Case cases[] = {
        {"Configs/Tuning", std::string("{\"speed\":3}")},
        {"Configs/Tuning.json", std::string("{\"speed\":3}")},
        {"Configs/Plain", std::string("exact")},
        {"Configs/Notes", std::string("notes")},
        {"Configs/Both", std::string("no extension")},
        {"configs/tuning", std::nullopt},
        {"Configs/Missing", std::nullopt},
        {"Configs", std::nullopt},
        {"", std::nullopt},
        {"/etc/passwd", std::nullopt},
        {"Configs/../Secret", std::nullopt},
        {"../Secret", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Resources::LoadText(c.path), c.expected) << c.path;
    }
    const auto bytes = Resources::LoadBytes("Configs/Blob");
    ASSERT_TRUE(bytes.has_value());
    EXPECT_EQ(*bytes, (std::vector<uint8_t>{1, 0, 2}));
    EXPECT_FALSE(Resources::LoadBytes("Configs/Nothing").has_value());
}

TEST_F(ResourceFixture, DataAssetsAreMadeOnceAndDroppedWhenUnused)
{
    TestSupport::TestApp app;
    struct Theme {
        int id;
    };
    int made = 0;
    // The factory counts its runs, which tells a cached asset from one made again.
    Resources::RegisterAsset<Theme>("Themes/Desert", [&made] {
        ++made;
        return std::make_shared<Theme>(Theme{7});
    });
    std::shared_ptr<Theme> first = Resources::LoadAsset<Theme>("Themes/Desert");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->id, 7);
    EXPECT_EQ(Resources::LoadAsset<Theme>("Themes/Desert"), first);
    // The requested type has to match the registered one; a mismatch gives null instead of a
    // wrongly cast pointer.
    EXPECT_EQ(Resources::LoadAsset<int>("Themes/Desert"), nullptr);
    EXPECT_EQ(Resources::LoadAsset<Theme>("Themes/Forest"), nullptr);
    Resources::UnloadUnusedAssets();
    EXPECT_EQ(made, 1);
    // Gives up the test's reference, so the next sweep can drop the asset. The load after it must
    // run the factory a second time.
    first.reset();
    Resources::UnloadUnusedAssets();
    Resources::LoadAsset<Theme>("Themes/Desert");
    EXPECT_EQ(made, 2);
}

}
