/*
 * Tests how a level's lighting asset reaches the render settings and how the environment mask
 * answers gameplay events. LightingTest builds level data, a level manager and the lighting
 * component, then applies lighting by event or by level id and compares the settings with the
 * asset. It also captures the platform log, since a level without lighting shows itself only
 * there. EnvironmentMaskTest assembles an animator by hand and reads back which state plays and
 * whether it began again.
 */
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/Debugging/PlatformLog.h"
#include "core/UI/UIAnimator.h"
#include "game/Flow/GameplayEvents.h"
#include "game/Levels/LevelDataManager.h"
#include "game/Levels/LevelManager.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/engine/Application.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/RenderSettings.h"
#include "support/TestApp.h"
#include "vehicle/Lighting/EnvironmentMaskController.h"
#include "vehicle/Lighting/LightingScriptable.h"
#include "vehicle/Lighting/SceneLighting.h"

namespace
{

// The log sink is global and its lambda writes into this fixture, so it is installed for one
// test's lifetime and the earlier sink is put back afterwards.
class LightingTest : public ::testing::Test
{
protected:
    LightingTest()
    {
        m_previousSink =
            QVCore::Debugging::SetPlatformLogSink([this](std::string_view line) { m_log.emplace_back(line); });
    }
    // Restoring the sink here comes before any member is destroyed. m_app is declared before m_log
    // and so outlives it; a line logged during its teardown would otherwise be appended to a dead
    // vector.
    ~LightingTest() override { QVCore::Debugging::SetPlatformLogSink(m_previousSink); }

    Platform::RenderSettings& Settings() { return m_app.App().Service<Platform::RenderSettings>(); }

    // Two local levels: "1" with the meadow lighting asset, "2" with a theme that names none.
    void BuildLevels()
    {
        auto* data = Platform::SceneObject::Create("LevelData")->AddComponent<LevelDataManager>();
        std::vector<std::shared_ptr<LevelScriptable>> levels;
        for (const char* id : {"1", "2"})
        {
            auto record = std::make_shared<ProjectLevel>();
            record->clientID = id;
            auto theme = std::make_shared<LevelThemeSO>();
            theme->name = std::string("Theme") + id;
            theme->unlockedByDefault = true;
            // Only level 1 names an asset, which gives the tests one level that changes the
            // settings and one that must leave them alone.
            theme->lightingData = std::string(id) == "1" ? "Levels/Lighting/Level1Lighting" : "";
            levels.push_back(std::make_shared<LevelScriptable>(LevelScriptable{record, theme}));
        }
        data->SetData(std::move(levels), {});
        Platform::SceneObject::Create("LevelManager")->AddComponent<LevelManager>();
        Platform::SceneObject::Create("Lighting")->AddComponent<SceneLighting>();
    }

    TestSupport::TestApp m_app;
    std::vector<std::string> m_log;
    QVCore::Debugging::PlatformLogSink m_previousSink;
};

TEST_F(LightingTest, TheLevelsAssetIsAppliedOnTheLightingEvent)
{
    BuildLevels();
    m_app.Step();
    const std::shared_ptr<LightingScriptable> asset = LightingScriptable::Load("Levels/Lighting/Level1Lighting");
    ASSERT_TRUE(asset);
    // If the settings already held the asset's fog distance, the later comparison would pass
    // without the event doing anything.
    ASSERT_NE(asset->fogEnd, Settings().FogEndDistance());

    // No frame is stepped between the event and the checks, so the settings must change while the
    // event is being sent.
    GameplayEvents::SendUpdateSceneLightsEvent();
    Platform::RenderSettings& settings = Settings();
    // This has to stop the test on failure, because the next line dereferences the material.
    ASSERT_TRUE(settings.SkyMaterial());
    EXPECT_EQ(settings.SkyMaterial()->Name(), asset->skybox->Name());
    EXPECT_EQ(settings.GetAmbientMode(), asset->ambientMode);
    EXPECT_EQ(settings.AmbientSkyColour(), asset->ambientSkyColor);
    EXPECT_EQ(settings.AmbientEquatorColour(), asset->ambientEquatorColor);
    EXPECT_EQ(settings.AmbientGroundColour(), asset->ambientGroundColor);
    EXPECT_EQ(settings.AmbientIntensity(), asset->ambientIntensity);
    EXPECT_EQ(settings.DefaultReflectionResolution(), asset->reflectonResolution);
    EXPECT_EQ(settings.ReflectionIntensity(), asset->reflectionIntensity);
    EXPECT_EQ(settings.ReflectionBounces(), asset->reflectionBounces);
    EXPECT_EQ(settings.Fog(), asset->fogEnabled);
    EXPECT_EQ(settings.FogColour(), asset->fogColor);
    EXPECT_EQ(settings.GetFogMode(), asset->fogMode);
    EXPECT_EQ(settings.FogStartDistance(), asset->fogStart);
    EXPECT_EQ(settings.FogEndDistance(), asset->fogEnd);
    // The sun is the lighting scene's business, not the asset's.
    EXPECT_FALSE(settings.Sun());
    // An empty log shows that the level's asset was found, as the failing path writes a line.
    EXPECT_TRUE(m_log.empty());
}

TEST_F(LightingTest, ALevelWithoutLightingKeepsThePreviousLookAndLogsEachTime)
{
    BuildLevels();
    m_app.Step();
    // Level 1 goes first so that there is a distinct look to keep; its fog distance and sky are
    // the reference for the checks below.
    SceneLighting::ApplyLevelLighting("1");
    const float fogEnd = Settings().FogEndDistance();
    const auto sky = Settings().SkyMaterial();

    // Level 2 exists but names no asset, while level 9 does not exist at all. Both take the same
    // path, and the repeated 2 shows that the message is not held back the second time.
    for (const char* id : {"2", "2", "9"})
    {
        SceneLighting::ApplyLevelLighting(id);
    }
    EXPECT_EQ(Settings().FogEndDistance(), fogEnd);
    EXPECT_EQ(Settings().SkyMaterial(), sky);
    // Exactly three lines for three failing calls also means that applying level 1 logged nothing.
    // The assertion guards the indexing that follows.
    ASSERT_EQ(m_log.size(), 3u);
    EXPECT_EQ(m_log[0], "No lighting data found for level: 2 check level scriptable");
    EXPECT_EQ(m_log[2], "No lighting data found for level: 9 check level scriptable");
}

TEST_F(LightingTest, EveryShippedThemesAssetLoads)
{
    for (const char* path :
         {"Levels/Lighting/Level1Lighting", "Levels/Lighting/Level2Lighting", "Levels/Lighting/Level3Lighting"})
    {
        EXPECT_TRUE(LightingScriptable::Load(path)) << path;
    }
    // A path with no asset yields an empty pointer, so a caller can test the result before using
    // it.
    EXPECT_FALSE(LightingScriptable::Load("Levels/Lighting/Missing"));
}

TEST_F(LightingTest, SetSunKeepsTheObjectAndItsName)
{
    LightingScriptable asset;
    asset.sunSourceName = "Before";
    // A null sun must not blank the stored name.
    asset.SetSun(nullptr);
    EXPECT_EQ(asset.sunSourceName, "Before");
    Platform::SceneObject* sun = Platform::SceneObject::Create("MorningSun");
    asset.SetSun(sun);
    EXPECT_EQ(asset.sunSourceName, "MorningSun");
    EXPECT_EQ(asset.sunSource.Get(), sun);
}

// The mask's animator: "Default" first, then "Intro" and "Outro" of 2 s each, so a state that is
// played again shows as a restart of its normalised time.
class EnvironmentMaskTest : public ::testing::Test
{
protected:
    EnvironmentMaskTest()
    {
        auto controller = std::make_shared<Platform::AnimatorController>("Mask");
        controller->AddState(0, {.name = "Default", .clipLengthSeconds = 1.0f, .loop = true});
        controller->AddState(0, {.name = "Intro", .clipLengthSeconds = 2.0f});
        controller->AddState(0, {.name = "Outro", .clipLengthSeconds = 2.0f});
        Platform::SceneObject* object = Platform::SceneObject::Create("EnvironmentMask");
        // The object stays inactive while it is put together, so the mask already has its animator
        // when it becomes active.
        object->SetActive(false);
        m_animator = object->AddComponent<Platform::Animator>();
        m_animator->SetController(controller);
        auto* wrapper = object->AddComponent<QVCore::UI::UIAnimator>();
        // The wrapper keeps its own list of state names, which must match those in the controller
        // above.
        for (const char* name : {"Intro", "Outro", "Default"})
        {
            wrapper->AddState(name);
        }
        auto* mask = object->AddComponent<EnvironmentMaskController>();
        mask->SetAnimator(Platform::Ref<QVCore::UI::UIAnimator>(wrapper));
        object->SetActive(true);
        m_app.Step();
    }

    TestSupport::TestApp m_app;
    Platform::Animator* m_animator = nullptr;
};

// Each row begins in the state the previous one left, so the order of the table is part of the
// test. Level generated and restart play Outro only when the mask is showing. Closing the cosmetic
// screen plays it even when hidden, and a completion event replays Intro even when already shown.
TEST_F(EnvironmentMaskTest, PlaysByTheEventTable)
{
    struct Row
    {
        const char* name;
        std::function<void()> send;
        const char* state;
        // True when the normalised time drops across the event, whether the same state began again
        // or another took over.
        bool restarted;
    };
    const std::vector<Row> rows = {
        {"generated while hidden", [] { GameplayEvents::SendLevelGeneratedEvent(); }, "Default", false},
        {"stage complete shows", [] { GameplayEvents::SendStageCompleteEvent(); }, "Intro", true},
        {"level complete shows again", [] { GameplayEvents::SendLevelCompleteEvent(); }, "Intro", true},
        {"generated hides", [] { GameplayEvents::SendLevelGeneratedEvent(); }, "Outro", true},
        {"restart while hidden", [] { GameplayEvents::SendRestartGameEvent(); }, "Outro", false},
        {"generated while hidden", [] { GameplayEvents::SendLevelGeneratedEvent(); }, "Outro", false},
        {"screen closing always hides", [] { GameplayEvents::SendCosmeticScreenVisibleEvent(false); }, "Outro", true},
        {"screen opening shows", [] { GameplayEvents::SendCosmeticScreenVisibleEvent(true); }, "Intro", true},
        {"restart hides", [] { GameplayEvents::SendRestartGameEvent(); }, "Outro", true},
    };
    for (const Row& row : rows)
    {
        // Half a second into whatever plays, so that a new request shows as a restart.
        m_app.Step(25);
        // For example, Intro half a second in stands near 0.25 of its 2 s. A replay followed by
        // two frames leaves it near 0.02, while an ignored event lets it climb on.
        const float before = m_animator->GetCurrentStateInfo(0).normalizedTime;
        row.send();
        // The state is read only after two more frames, which gives the animator time to act on
        // the request.
        m_app.Step(2);
        const Platform::AnimatorStateInfo info = m_animator->GetCurrentStateInfo(0);
        EXPECT_EQ(info.name, row.state) << row.name;
        EXPECT_EQ(info.normalizedTime < before, row.restarted) << row.name;
    }
}

}
