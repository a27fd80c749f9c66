/*
 * Tests the quality manager, which measures the frame rate and adjusts the render image's width
 * and the terrain's tree distance, saving both. QualityRig builds the scene and save data, and
 * Start adds the manager and runs its first frame. Tests then step frames of a chosen length to
 * imitate a frame rate and read the results from the setup, the terrains, the log and the save
 * buckets. Two rigs opened one after the other on the same directory stand for two runs of the
 * game.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/Debugging/PlatformLog.h"
#include "core/Quorvin.h"
#include "core/SaveData/SaveDataManager.h"
#include "core/Zazoruze.h"
#include "game/Flow/GameplayEvents.h"
#include "game/SaveData/BucketGameplay.h"
#include "game/SaveData/ProjectSaveDataInterface.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/RenderService.h"
#include "platform/terrain/Terrain.h"
#include "support/TempDirectory.h"
#include "support/TestApp.h"
#include "vehicle/Quality/QualityManager.h"
#include "vehicle/Quality/RenderTextureSetup.h"

namespace
{

// The game scene's quality pieces over the game's save buckets: the gameplay camera, the copying
// camera with `RenderTextureSetup`, a terrain tile and the manager, which starts at the first frame.
class QualityRig
{
public:
    explicit QualityRig(const std::filesystem::path& dataDir, int graphicsMemoryMb = 2048)
        : m_app(Platform::ApplicationConfig{.dataDir = dataDir})
    {
        m_previousSink =
            QVCore::Debugging::SetPlatformLogSink([this](std::string_view line) { log.emplace_back(line); });
        m_saveData = std::make_shared<QVCore::SaveData::SaveDataManager>();
        m_saveData->Initialise(Platform::SceneObject::Create("SaveData")->AddComponent<ProjectSaveDataInterface>());
        QVCore::Zazoruze::InitialiseCoreZazoruze({m_saveData});
        // The memory size is set before Start creates the manager, so it is already in place when
        // the manager picks a level.
        Platform::RenderService::Current()->SetGraphicsMemorySizeMb(graphicsMemoryMb);

        gameCamera = Platform::SceneObject::Create("GameplayCamera")->AddComponent<Platform::Camera>();
        Platform::SceneObject* copy = Platform::SceneObject::Create("ScreenCamera");
        copy->AddComponent<Platform::Camera>()->SetDepth(10);
        setup = copy->AddComponent<RenderTextureSetup>();
        setup->SetGameCamera(Platform::Ref<Platform::Camera>(gameCamera));
        setup->SetMaterial(std::make_shared<Platform::Material>("Unlit/Texture", "ScreenCopy"));
        terrain = Platform::SceneObject::Create("Terrain")->AddComponent<Platform::Terrain>();
        // The handler reads the new image straight away, so RenderTextureSetup must have RT in
        // place before it raises the event.
        m_resolutionChanged =
            GameplayEvents::ScreenResChanged.Connect([this] { widths.push_back(setup->RT()->Width()); });
    }
    // The sink writes into log through this rig, so it is taken out before the rig goes.
    ~QualityRig() { QVCore::Debugging::SetPlatformLogSink(m_previousSink); }

    // Kept apart from the constructor so that a test can write saved values, or use the setup
    // alone, with no manager running.
    void Start()
    {
        manager = Platform::SceneObject::Create("QualityManager")->AddComponent<QualityManager>();
        Step(1, 1.0 / 40.0);
    }
    void Step(int frames, double seconds) { m_app.Step(frames, seconds); }

    Platform::Camera* gameCamera = nullptr;
    RenderTextureSetup* setup = nullptr;
    Platform::Terrain* terrain = nullptr;
    QualityManager* manager = nullptr;
    std::vector<std::int32_t> widths;  // the image's width at each ScreenResChanged
    std::vector<std::string> log;

private:
    TestSupport::TestApp m_app;
    std::shared_ptr<QVCore::SaveData::SaveDataManager> m_saveData;
    QVCore::Debugging::PlatformLogSink m_previousSink;
    // Declared last and therefore destroyed first, so the handler's connection goes before m_app
    // and the setup it reads.
    Platform::EventConnection m_resolutionChanged;
};

TEST(QualityManagerTest, RenderSizeClimbsToFullThenFallsToHalfOnceASecond)
{
    TestSupport::TempDirectory data;
    QualityRig rig(data.Path());
    rig.Start();
    ASSERT_TRUE(rig.setup->RT());
    EXPECT_EQ(rig.gameCamera->GetTargetTexture(), rig.setup->RT());
    EXPECT_EQ(rig.setup->RT()->Height(), 960);
    // 40 frames per second for 5 s: up by 1.25 at each check, clamped to the screen.
    rig.Step(200, 1.0 / 40.0);
    // 20 frames per second: down by 0.75, clamped to half (607.5 rounds to the even 608).
    rig.Step(100, 1.0 / 20.0);
    // Climbing, 540 becomes 675, then 843.75 rounds to 844, then 1055, and 1318.75 is cut to 1080.
    // Falling, it goes to 810, then 608, and 456 is raised to 540.
    EXPECT_EQ(rig.widths, (std::vector<std::int32_t>{540, 675, 844, 1055, 1080, 810, 608, 540}));
    // Only the width follows the frame rate; the height stays at its starting value.
    EXPECT_EQ(rig.manager->CurrentResolution().height, 960);
    EXPECT_EQ(Quorvin::GetInt(BucketGameplay::SCREEN_RESOLUTION_WIDTH, 0), 540);
    // At half size a slow check stores half again without a new image.
    const int rebuilds = rig.setup->RebuildCount();
    // Three seconds of slow frames allow about three more checks, each asking for the 540 already
    // in use.
    rig.Step(60, 1.0 / 20.0);
    EXPECT_EQ(rig.setup->RebuildCount(), rebuilds);
    EXPECT_EQ(rig.log.front(), "creating new RT, size: width = 540 height = 960");
    // The copying camera puts the image on the screen after every frame it renders.
    EXPECT_GT(Platform::RenderService::Current()->ScreenCopyCount(), 300);
}

TEST(QualityManagerTest, TreeDistanceStepsByTenWithinItsRangeAndIsSaved)
{
    TestSupport::TempDirectory data;
    QualityRig rig(data.Path());
    rig.Start();
    EXPECT_EQ(rig.terrain->TreeDistance(), 50.0f);
    // The first check reads 280 while nothing is stored, so a fast frame rate keeps it at 280.
    rig.Step(20, 1.0 / 40.0);
    EXPECT_EQ(rig.terrain->TreeDistance(), 280.0f);
    EXPECT_EQ(Quorvin::GetFloat(BucketGameplay::TREE_DISTANCE, 0.0f), 280.0f);
    // 15 frames per second: shorter by 10 twice a second, never below 50.
    rig.Step(45, 1.0 / 15.0);
    const float afterThreeSeconds = rig.terrain->TreeDistance();
    EXPECT_LT(afterThreeSeconds, 280.0f);
    EXPECT_EQ(static_cast<int>(afterThreeSeconds) % 10, 0);
    // Going from 280 to 50 takes 23 steps; twenty seconds allow about forty, so the lower limit is
    // reached and then held.
    rig.Step(300, 1.0 / 15.0);
    EXPECT_EQ(rig.terrain->TreeDistance(), 50.0f);
    // Between 20 and 25 frames per second nothing changes.
    rig.Step(100, 1.0 / 22.0);
    EXPECT_EQ(rig.terrain->TreeDistance(), 50.0f);
}

TEST(QualityManagerTest, ATerrainLoadedAfterTheStartGetsTheDistanceAtTheNextTreeCheck)
{
    TestSupport::TempDirectory data;
    {
        // The inner scope ends the first run before the second opens the same directory. Its
        // manager is never started, so the saved 130 is not altered by any check.
        QualityRig first(data.Path());
        Quorvin::SetFloat(BucketGameplay::TREE_DISTANCE, 130.0f);
        Quorvin::Save();
    }
    QualityRig rig(data.Path());
    rig.Start();
    // A stage's terrain, made after the manager started, at its own default.
    auto* stage = Platform::SceneObject::Create("StageTerrain")->AddComponent<Platform::Terrain>();
    // A value far from 130 makes it plain whether the manager has touched this terrain.
    stage->SetTreeDistance(400.0f);
    rig.Step(2, 1.0 / 22.0);
    EXPECT_EQ(stage->TreeDistance(), 400.0f) << "not before the check";
    // The first tree check (half a second in) hands the manager's distance on to every terrain.
    rig.Step(13, 1.0 / 22.0);
    // One check can add at most a single step of ten, so the exact distance is taken from the
    // manager.
    EXPECT_GE(rig.manager->TreeDistance(), 130.0f);
    EXPECT_LE(rig.manager->TreeDistance(), 140.0f);
    EXPECT_EQ(stage->TreeDistance(), rig.manager->TreeDistance());
    EXPECT_EQ(rig.terrain->TreeDistance(), rig.manager->TreeDistance());
}

TEST(QualityManagerTest, StartUpAppliesWhatTheLastRunSavedAndClampsTheSize)
{
    struct Case
    {
        std::int32_t savedWidth;
        std::int32_t savedHeight;
        std::int32_t width;
        std::int32_t height;
    };
    // The rows cover a size within the limits, one above that is cut to the full 1080 by 1920, and
    // one below that is raised to half of it.
    for (const Case& row : {Case{810, 1440, 810, 1440}, Case{4000, 9000, 1080, 1920}, Case{10, 20, 540, 960}})
    {
        TestSupport::TempDirectory data;
        {
            QualityRig first(data.Path());
            Quorvin::SetInt(BucketGameplay::SCREEN_RESOLUTION_WIDTH, row.savedWidth);
            Quorvin::SetInt(BucketGameplay::SCREEN_RESOLUTION_HEIGHT, row.savedHeight);
            Quorvin::SetFloat(BucketGameplay::TREE_DISTANCE, 130.0f);
            Quorvin::Save();
        }
        QualityRig second(data.Path());
        second.Start();
        EXPECT_EQ(second.setup->RT()->Width(), row.width) << row.savedWidth;
        EXPECT_EQ(second.setup->RT()->Height(), row.height) << row.savedWidth;
        // Start runs one frame of 0.025 s, well before the first tree check, so 130 can only come
        // from the save.
        EXPECT_EQ(second.terrain->TreeDistance(), 130.0f);
    }
}

TEST(QualityManagerTest, LittleGraphicsMemoryForcesTheLowestLevel)
{
    // The limit is inclusive: 1024 still forces level 0, and one megabyte more leaves level 2.
    for (const auto& [memory, level] : std::vector<std::pair<int, int>>{{512, 0}, {1024, 0}, {1025, 2}})
    {
        TestSupport::TempDirectory data;
        QualityRig rig(data.Path(), memory);
        rig.Start();
        EXPECT_EQ(Platform::RenderService::Current()->App().Service<Platform::QualitySettings>().GetQualityLevel(),
                  level)
            << memory;
    }
}

TEST(QualityManagerTest, OnlyAWidthChangeRebuildsTheImage)
{
    TestSupport::TempDirectory data;
    QualityRig rig(data.Path());
    // Start is not called, so no manager asks for sizes of its own and each rebuild comes from the
    // calls here.
    rig.setup->SetNewRTSize({300, 400, 0});
    // Holding the old image keeps it alive after it is replaced, so its state can still be
    // queried. It must be released explicitly, since this reference would stop it from being
    // freed.
    const std::shared_ptr<Platform::RenderTexture> first = rig.setup->RT();
    rig.setup->SetNewRTSize({300, 900, 0});
    EXPECT_EQ(rig.setup->RT(), first);
    EXPECT_EQ(rig.widths, std::vector<std::int32_t>{300});
    rig.setup->SetNewRTSize({301, 400, 0});
    EXPECT_NE(rig.setup->RT(), first);
    EXPECT_FALSE(first->IsCreated());
    EXPECT_EQ(rig.widths, (std::vector<std::int32_t>{300, 301}));
    // The height-only request must leave no line, just as it raised no event.
    EXPECT_EQ(rig.log, (std::vector<std::string>{"creating new RT, size: width = 300 height = 400",
                                                 "creating new RT, size: width = 301 height = 400"}));
}

}
