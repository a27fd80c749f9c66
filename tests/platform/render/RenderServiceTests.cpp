#include "platform/render/RenderService.h"

#include <memory>
#include <string>
#include <vector>

#include "RenderTestFixture.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderTexture.h"
#include "tests/platform/render/RecordingRenderBackend.h"

namespace Platform {
namespace {

using Testing::ExpectNear;

class RenderServiceTest : public Testing::RenderTest {
protected:
    Camera* AddCamera(const std::string& name, float depth)
    {
        Camera* camera = Make(name)->AddComponent<Camera>();
        camera->SetDepth(depth);
        camera->PostRender().Add(this, [this](Camera& rendered) { m_renderOrder.push_back(rendered.Owner().Name()); });
        return camera;
    }

    MeshRenderer* AddTriangle(const std::string& name, int32_t layer = 0)
    {
        SceneObject* object = Make(name);
        object->SetLayer(layer);
        const std::shared_ptr<Mesh>& mesh = object->AddComponent<MeshFilter>()->GetMesh();
        mesh->SetVertices({{0, 0, 0}, {0, 0, 1}, {1, 0, 0}});
        mesh->SetTriangles({0, 1, 2});
        MeshRenderer* renderer = object->AddComponent<MeshRenderer>();
        renderer->SetSharedMaterial(m_material);
        return renderer;
    }

    std::shared_ptr<Material> m_material = std::make_shared<Material>("Terrain", "Ground");
    std::vector<std::string> m_renderOrder;
};

TEST_F(RenderServiceTest, EachLiveCameraRendersOncePerFrameInDepthOrder)
{
    Camera* overlay = AddCamera("Overlay", 5.0f);
    Camera* game = AddCamera("Game", -1.0f);
    Camera* off = AddCamera("Off", 0.0f);
    off->SetEnabled(false);
    Step(3);

    EXPECT_EQ(game->RenderedFrameCount(), 3);
    EXPECT_EQ(overlay->RenderedFrameCount(), 3);
    EXPECT_EQ(off->RenderedFrameCount(), 0);
    EXPECT_EQ(Service().RenderedFrames(), 3);
    EXPECT_EQ(Service().RenderedCameraFrames(), 6);
    const std::vector<std::string> expected = {"Game", "Overlay", "Game", "Overlay", "Game", "Overlay"};
    EXPECT_EQ(m_renderOrder, expected);

    // Switched off mid-run, as a full-screen fade does with the main camera, it stops; back on, it resumes.
    game->SetEnabled(false);
    Step();
    EXPECT_EQ(game->RenderedFrameCount(), 3);
    game->SetEnabled(true);
    Step();
    EXPECT_EQ(game->RenderedFrameCount(), 4);
}

TEST_F(RenderServiceTest, DrawsOnlyLiveRenderersWithGeometryAndMaterialOnVisibleLayers)
{
    Camera* camera = AddCamera("Game", 0.0f);
    MeshRenderer* ground = AddTriangle("Ground");
    MeshRenderer* hidden = AddTriangle("Hidden");
    hidden->SetEnabled(false);
    MeshRenderer* ui = AddTriangle("UiLayer", 5);
    MeshRenderer* bare = AddTriangle("NoMaterial");
    bare->SetSharedMaterials({});
    SceneObject* empty = Make("NoMesh");
    empty->AddComponent<MeshFilter>();
    MeshRenderer* noMesh = empty->AddComponent<MeshRenderer>();
    noMesh->SetSharedMaterial(m_material);

    camera->SetCullingMask(~(1u << 5));
    Step();
    EXPECT_EQ(camera->LastDrawCount(), 1);
    EXPECT_TRUE(ground->IsVisible());
    EXPECT_EQ(ground->DrawCount(), 1);
    for (const Renderer* renderer : {static_cast<Renderer*>(hidden), static_cast<Renderer*>(ui),
             static_cast<Renderer*>(bare), static_cast<Renderer*>(noMesh)}) {
        EXPECT_FALSE(renderer->IsVisible()) << renderer->Owner().Name();
    }

    camera->SetCullingMask(0xFFFFFFFFu);
    Step();
    EXPECT_EQ(camera->LastDrawCount(), 2);
    EXPECT_TRUE(ui->IsVisible());

    // Without a camera nothing is drawn and nothing reads as visible.
    camera->SetEnabled(false);
    Step();
    EXPECT_FALSE(ground->IsVisible());
}

TEST_F(RenderServiceTest, TargetTextureIsCreatedAndCopiedAfterItsCameraRendered)
{
    Camera* game = AddCamera("Game", 0.0f);
    auto target = std::make_shared<RenderTexture>(540, 960);
    game->SetTargetTexture(target);
    Camera* ui = AddCamera("Ui", 1.0f);
    auto copy = std::make_shared<Material>("Copy");
    ui->PostRender().Add([&](Camera&) { Service().CopyToScreen(*target, copy.get()); });

    EXPECT_FALSE(target->IsCreated());
    Step(2);
    EXPECT_TRUE(target->IsCreated());
    EXPECT_EQ(Service().ScreenCopyCount(), 2);

    // A released image is not copied until a camera renders into it again.
    game->SetEnabled(false);
    target->Release();
    Step();
    EXPECT_EQ(Service().ScreenCopyCount(), 2);

    // A target that cannot be made stops its camera from rendering rather than failing the frame.
    game->SetEnabled(true);
    game->SetTargetTexture(std::make_shared<RenderTexture>(0, 0));
    Step();
    EXPECT_EQ(game->RenderedFrameCount(), 2);
}

TEST_F(RenderServiceTest, RegistriesListOnlyLiveObjects)
{
    Light* sun = Make("Sun")->AddComponent<Light>();
    Light* lamp = Make("Lamp")->AddComponent<Light>();
    lamp->SetType(LightType::Point);
    EXPECT_EQ(Service().Lights(), (std::vector<Light*>{sun, lamp}));
    lamp->Owner().SetActive(false);
    EXPECT_EQ(Service().Lights(), (std::vector<Light*>{sun}));
    DestroyNow(&sun->Owner());
    EXPECT_TRUE(Service().Lights().empty());

    Camera* camera = AddCamera("Camera", 0.0f);
    Destroy(&camera->Owner());
    Step();
    EXPECT_TRUE(Service().Cameras().empty());
}

TEST_F(RenderServiceTest, GraphicsMemoryIsReportedAsSet)
{
    EXPECT_EQ(Service().GraphicsMemorySizeMb(), RenderService::DEFAULT_GRAPHICS_MEMORY_MB);
    Service().SetGraphicsMemorySizeMb(1024);
    EXPECT_EQ(Service().GraphicsMemorySizeMb(), 1024);
    Service().SetGraphicsMemorySizeMb(-5);
    EXPECT_EQ(Service().GraphicsMemorySizeMb(), 0);
}

TEST_F(RenderServiceTest, MeshRendererBoundsFollowTheObject)
{
    MeshRenderer* renderer = AddTriangle("Tile");
    renderer->GetTransform().SetPosition({10, 0, 20});
    renderer->GetTransform().SetLocalScale({2, 2, 2});
    const Bounds bounds = renderer->WorldBounds();
    ExpectNear(bounds.Min(), {10, 0, 20}, 1e-5f);
    ExpectNear(bounds.Max(), {12, 0, 22}, 1e-5f);
}

}
}

namespace Platform {
namespace {

TEST_F(RenderServiceTest, AnInstalledBackendDrawsWhatEachCameraSeesInOrder)
{
    Testing::RecordingRenderBackend backend;
    Service().SetBackend(&backend);
    Camera* game = AddCamera("Game", 0.0f);
    game->SetCullingMask(1u << 0);
    auto target = std::make_shared<RenderTexture>(64, 64);
    game->SetTargetTexture(target);
    Camera* ui = AddCamera("Ui", 1.0f);
    auto copy = std::make_shared<Material>("Blit", "Copy");
    ui->PostRender().Add([&](Camera&) { Service().CopyToScreen(*target, copy.get()); });
    AddTriangle("Ground", 0);
    AddTriangle("Hud", 5);

    Step();
    EXPECT_EQ(backend.calls,
              (std::vector<std::string>{"begin", "draw Game: Ground", "draw Ui: Ground Hud", "copy Copy", "end"}));

    // Removed, it hears nothing more while the counts go on.
    Service().SetBackend(nullptr);
    backend.calls.clear();
    Step();
    EXPECT_TRUE(backend.calls.empty());
    EXPECT_EQ(game->RenderedFrameCount(), 2);
}

}
}
