/*
 * Detects shadows by their effect on the screen: it draws a frame, reads one ground pixel and
 * compares its brightness with the same point drawn with shadows off. A point counts as shadowed
 * below 60% of that brightness and as unshadowed within 9 of it. The fixture switches shadows
 * through the quality level, while the tests change the light, the casters and the receivers one
 * at a time. Draw call counts from the backend show in addition whether a shadow pass ran in the
 * latest frame.
 */
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include "GlWindowFixture.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/MeshShapes.h"
#include "platform/render/QualitySettings.h"
#include "platform/terrain/Terrain.h"
#include "platform/terrain/TerrainData.h"

namespace Platform {
namespace {

using namespace WindowTest;

// A red box floating over a wide grey ground, the sun straight overhead, seen from above and in
// front so that the ground right under the box shows.
class GlShadowTest : public GlWindowTest {
public:
    void SetUp() override
    {
        GlWindowTest::SetUp();
        // GTEST_SKIP in the base leaves only the base's SetUp, so control comes back here even
        // without a window; the scene is not built then.
        if (IsSkipped()) {
            return;
        }
        m_camera = MakeCamera({0.3f, 0.5f, 0.8f, 1.0f});
        // Looking down at 45 degrees from here, the camera is aimed at the origin. The line of
        // sight to the origin is at z = -1 when it passes the box's underside at y = 1, and the
        // box begins at z = -0.75, so the box does not hide the ground below it.
        m_camera->GetTransform().SetPosition({0.0f, 8.0f, -8.0f});
        m_camera->GetTransform().SetRotation(glm::angleAxis(glm::radians(45.0f), glm::vec3(1.0f, 0.0f, 0.0f)));
        m_sun = SceneObject::Create("Sun")->AddComponent<Light>();
        // A quarter turn about x takes the +z direction to -y, straight down, so the shadow lies
        // exactly below the box.
        m_sun->GetTransform().SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(1.0f, 0.0f, 0.0f)));
        m_sun->SetShadows(LightShadows::Soft);
        // Centred at -0.1 with a thickness of 0.2, the slab has its top at y = 0, the height of
        // the sampled points.
        m_ground = MakeSolid("Ground", MeshShapes::Box({40.0f, 0.2f, 40.0f}, {0.0f, -0.1f, 0.0f}), {0.4f, 0.4f, 0.4f});
        m_box = MakeSolid("Box", MeshShapes::Box({1.5f, 1.0f, 1.5f}, {0.0f, 1.5f, 0.0f}), {0.9f, 0.1f, 0.1f});
    }

    // Gives each object a material of its own, so that a test can recolour the box without
    // touching the ground.
    static MeshRenderer* MakeSolid(const std::string& name, std::shared_ptr<Mesh> mesh, const glm::vec3& colour)
    {
        SceneObject* object = SceneObject::Create(name);
        object->AddComponent<MeshFilter>()->SetSharedMesh(std::move(mesh));
        MeshRenderer* renderer = object->AddComponent<MeshRenderer>();
        auto material = std::make_shared<Material>();
        material->SetMainColour({colour, 1.0f});
        renderer->SetSharedMaterial(material);
        return renderer;
    }

    // The drawn brightness (r + g + b) of the ground at a world point, after one frame.
    int32_t GroundBrightness(const glm::vec3& world)
    {
        m_app.Step();
        const std::vector<uint8_t> pixels = m_backend->ReadScreen();
        const glm::vec3 screen = m_camera->WorldToScreenPoint(world);
        // Screen points count y from the bottom while Pixel counts rows from the top, hence the
        // flip: a screen y of 0 becomes row 479.
        const glm::ivec4 pixel =
            Pixel(pixels, static_cast<int32_t>(screen.x), HEIGHT - 1 - static_cast<int32_t>(screen.y));
        return pixel.r + pixel.g + pixel.b;
    }

    // Picks the lowest quality level for no shadows and the highest for shadows, and asserts that
    // the levels really differ that way, since the comparisons mean nothing otherwise.
    void SetShadowLevel(bool on)
    {
        Quality().SetQualityLevel(on ? Quality().LevelCount() - 1 : 0);
        ASSERT_EQ(Quality().CurrentShadows() != ShadowQuality::Off, on);
    }

    QualitySettings& Quality() { return m_app->Service<QualitySettings>(); }

    static constexpr glm::vec3 UNDER_THE_BOX{0.0f, 0.0f, 0.0f};
    // The box reaches only 0.75 to either side, so its shadow stays well away from x = 3.
    static constexpr glm::vec3 IN_THE_OPEN{3.0f, 0.0f, 0.0f};

    Camera* m_camera = nullptr;
    Light* m_sun = nullptr;
    MeshRenderer* m_ground = nullptr;
    MeshRenderer* m_box = nullptr;
};

TEST_F(GlShadowTest, TheBoxDarkensTheGroundUnderItOnlyWithShadowsOn)
{
    SetShadowLevel(false);
    const int32_t underOff = GroundBrightness(UNDER_THE_BOX);
    const int32_t openOff = GroundBrightness(IN_THE_OPEN);
    EXPECT_EQ(m_backend->LastShadowDrawCalls(), 0);
    // Without shadows the ground is evenly lit.
    EXPECT_NEAR(underOff, openOff, 9);

    SetShadowLevel(true);
    const int32_t underOn = GroundBrightness(UNDER_THE_BOX);
    const int32_t openOn = GroundBrightness(IN_THE_OPEN);
    EXPECT_GE(m_backend->LastShadowDrawCalls(), 2);
    // A sum of 300 without shadows would have to drop below 180.
    EXPECT_LT(underOn, underOff * 6 / 10);
    // The open ground must keep its brightness, which rules out a frame that merely became darker
    // as a whole.
    EXPECT_NEAR(openOn, openOff, 9);

    // The quality level's switch turns them off again.
    SetShadowLevel(false);
    EXPECT_NEAR(GroundBrightness(UNDER_THE_BOX), underOff, 9);
}

TEST_F(GlShadowTest, ShadowsFollowTheSunTheCastersAndTheReceivers)
{
    struct Case {
        const char* what;
        // A plain function pointer, so the lambdas cannot capture anything and get the test passed
        // in instead.
        void (*set)(GlShadowTest&);
        bool shadowed;
    };
    const std::vector<Case> cases{
        {"a soft sun at the top level", [](GlShadowTest&) {}, true},
        {"a hard sun", [](GlShadowTest& t) { t.m_sun->SetShadows(LightShadows::Hard); }, true},
        {"a soft sun at a hard-only level",
         [](GlShadowTest& t) { t.Quality().SetShadows(t.Quality().GetQualityLevel(), ShadowQuality::HardOnly); }, true},
        {"a caster that only casts", [](GlShadowTest& t) { t.m_box->SetShadowCasting(ShadowCastingMode::ShadowsOnly); },
         true},
        {"a sun without shadows", [](GlShadowTest& t) { t.m_sun->SetShadows(LightShadows::None); }, false},
        {"a box that does not cast", [](GlShadowTest& t) { t.m_box->SetShadowCasting(ShadowCastingMode::Off); }, false},
        {"ground that does not receive", [](GlShadowTest& t) { t.m_ground->SetReceiveShadows(false); }, false},
        {"a see-through box",
         [](GlShadowTest& t) {
             // Only the alpha matters here: a blended box is expected to cast nothing.
             t.m_box->GetSharedMaterial()->SetMainColour({1, 0, 0, 0.5f});
         },
         false},
    };
    // One reference serves all the cases, because each of them changes how the ground is shadowed
    // and not how it is lit.
    SetShadowLevel(false);
    const int32_t unshadowed = GroundBrightness(UNDER_THE_BOX);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Everything an earlier case may have changed is put back before the next one applies its
        // own change. The level has to be chosen first, as the hard-only case alters whichever
        // level is current.
        SetShadowLevel(true);
        m_sun->SetShadows(LightShadows::Soft);
        m_box->SetShadowCasting(ShadowCastingMode::On);
        m_box->GetSharedMaterial()->SetMainColour({0.9f, 0.1f, 0.1f, 1.0f});
        m_ground->SetReceiveShadows(true);
        c.set(*this);
        const int32_t under = GroundBrightness(UNDER_THE_BOX);
        if (c.shadowed) {
            EXPECT_LT(under, unshadowed * 6 / 10);
        } else {
            EXPECT_NEAR(under, unshadowed, 9);
        }
        // The hard-only case overwrites the setting of the top level itself, so that is restored
        // here; otherwise the cases after it would run with hard shadows only.
        Quality().SetShadows(Quality().LevelCount() - 1, QualitySettings::DefaultShadows(5, 6));
    }
}

TEST_F(GlShadowTest, ACasterThatOnlyCastsIsNotDrawnItself)
{
    SetShadowLevel(true);
    m_box->SetShadowCasting(ShadowCastingMode::ShadowsOnly);
    m_app.Step();
    const std::vector<uint8_t> pixels = m_backend->ReadScreen();
    // The centre of the box's top face, which lies at y = 2. The box's red is 0.9 against a green
    // of 0.1, so drawing it would push the two channels far apart, while grey keeps them equal.
    const glm::vec3 top = m_camera->WorldToScreenPoint({0.0f, 2.0f, 0.0f});
    const glm::ivec4 pixel = Pixel(pixels, static_cast<int32_t>(top.x), HEIGHT - 1 - static_cast<int32_t>(top.y));
    // Where the box's top would be, the (shadowed) grey ground shows, not red.
    EXPECT_LT(std::abs(pixel.r - pixel.g), 12);
}
TEST_F(GlShadowTest, NoShadowMapIsDrawnForACameraThatShowsNothingReceiving)
{
    SetShadowLevel(true);
    // Both objects still cast, so the missing draw calls can only come from there being no
    // receiver in view.
    m_ground->SetReceiveShadows(false);
    m_box->SetReceiveShadows(false);
    m_app.Step();
    EXPECT_EQ(m_backend->LastShadowDrawCalls(), 0);
    // One visible receiver is enough to bring the shadow pass back.
    m_box->SetReceiveShadows(true);
    m_app.Step();
    EXPECT_GE(m_backend->LastShadowDrawCalls(), 2);
}

TEST_F(GlShadowTest, TerrainCastsOnlyWhereItIsSetTo)
{
    // A flat two-metre patch of terrain hanging over the open ground.
    auto data = std::make_shared<TerrainData>();
    ASSERT_TRUE(data->SetSize({2.0f, 1.0f, 2.0f}));
    SceneObject* object = SceneObject::Create("Patch");
    // The patch spreads from its corner, so this offset centres it over the sampled point,
    // covering x from 2 to 4 and z from -1 to 1. The line of sight to that point is at z = -3 when
    // it passes height 3, clear of the patch.
    object->GetTransform().SetPosition(IN_THE_OPEN + glm::vec3(-1.0f, 3.0f, -1.0f));
    Terrain* patch = object->AddComponent<Terrain>(data);
    SetShadowLevel(false);
    // Taken with the patch already in the scene, so that its shadow is the only difference to the
    // later readings.
    const int32_t unshadowed = GroundBrightness(IN_THE_OPEN);

    SetShadowLevel(true);
    EXPECT_LT(GroundBrightness(IN_THE_OPEN), unshadowed * 6 / 10);
    patch->SetCastShadows(false);
    EXPECT_NEAR(GroundBrightness(IN_THE_OPEN), unshadowed, 9);
}

}
}
