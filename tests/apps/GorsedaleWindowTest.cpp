#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "apps/gorsedale/HostGameSummary.h"
#include "apps/gorsedale/HostOptions.h"
#include "apps/gorsedale/HostWindow.h"
#include "game/Flow/GameManager.h"
#include "game/Scenes/BootScene.h"
#include "game/Screens/StartScreen.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderService.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectangleTransform.h"
#include "platform/ui/SafeArea.h"
#include "platform/ui/UiDriver.h"
#include "platform/vehiclephysics/WheelController.h"
#include "tests/core/CoreTestApp.h"
#include "vehicle/Ghost/GhostRecordController.h"

namespace
{

constexpr int32_t WIDTH = 540;
constexpr int32_t HEIGHT = 960;
constexpr int32_t LOAD_FRAMES = 1200;
constexpr const char* CONSENT_BUTTONS[] = {"GDPRTickButton", "GDPRAcceptButton", "GDPRCloseButton"};

// A frame as the window drew it, sampled at screen points ((0, 0) at the bottom-left, as input and
// the cameras count them).
struct Frame
{
    std::vector<uint8_t> pixels;
    glm::ivec2 size{0};

    bool Contains(glm::vec2 point) const
    {
        return point.x >= 0.0f && point.y >= 0.0f && point.x < static_cast<float>(size.x) &&
               point.y < static_cast<float>(size.y);
    }
    glm::ivec3 At(glm::vec2 point) const
    {
        const int32_t x = static_cast<int32_t>(point.x);
        const int32_t row = size.y - 1 - static_cast<int32_t>(point.y);
        const std::size_t at = (static_cast<std::size_t>(row) * size.x + x) * 4;
        return {pixels[at], pixels[at + 1], pixels[at + 2]};
    }
};

glm::ivec3 Bytes(const Platform::Colour& colour)
{
    return glm::ivec3(static_cast<int32_t>(std::lround(colour.r * 255.0f)),
                      static_cast<int32_t>(std::lround(colour.g * 255.0f)),
                      static_cast<int32_t>(std::lround(colour.b * 255.0f)));
}

int32_t Distance(const glm::ivec3& a, const glm::ivec3& b)
{
    const glm::ivec3 d = glm::abs(a - b);
    return std::max({d.x, d.y, d.z});
}

TEST(GorsedaleWindowOptionsTest, TheWindowFlagsAreReadAndBadValuesRefused)
{
    struct Case
    {
        std::vector<std::string> args;
        bool ok;
        bool open;
        int32_t width;
        int32_t height;
        std::string screenshot;
        int32_t frames;
    };
    const HostOptions defaults;
    const Case cases[] = {
        {{}, true, false, 540, 960, "", defaults.frames},
        // A person plays until the window closes, unless told how long.
        {{"--window"}, true, true, 540, 960, "", HostOptions::WINDOW_FRAMES},
        {{"--window", "--frames", "50", "--width", "1280", "--height", "720"}, true, true, 1280, 720, "", 50},
        {{"--screenshot", "shot.png", "--frames", "9"}, true, false, 540, 960, "shot.png", 9},
        {{"--width", "0"}, false, false, 0, 0, "", 0},
        {{"--height", "8193"}, false, false, 0, 0, "", 0},
        {{"--width", "12px"}, false, false, 0, 0, "", 0},
        {{"--screenshot"}, false, false, 0, 0, "", 0},
        {{"--screenshot", ""}, false, false, 0, 0, "", 0},
    };
    for (const Case& c : cases)
    {
        std::string joined;
        for (const std::string& arg : c.args)
        {
            joined += arg + " ";
        }
        SCOPED_TRACE(joined);
        std::string error;
        const std::optional<HostOptions> options = ParseHostOptions(c.args, error);
        ASSERT_EQ(options.has_value(), c.ok) << error;
        if (!c.ok)
        {
            EXPECT_FALSE(error.empty());
            continue;
        }
        EXPECT_EQ(options->window.open, c.open);
        EXPECT_EQ(options->window.width, c.width);
        EXPECT_EQ(options->window.height, c.height);
        EXPECT_EQ(options->window.screenshot, c.screenshot);
        EXPECT_EQ(options->window.Wanted(), c.open || !c.screenshot.empty());
        EXPECT_EQ(options->frames, c.frames);
    }
}

// The game booted in a hidden window the size of a phone held upright; skipped without a display.
class GorsedaleWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        HostWindowOptions options;
        options.width = WIDTH;
        options.height = HEIGHT;
        options.screenshot = "frame.png";  // hidden; nothing is written by the tests
        std::string error;
        m_window = HostWindow::Open(m_app.App(), options, error);
        if (m_window == nullptr)
        {
            GTEST_SKIP() << error;
        }
    }

    void Boot(const std::optional<HostStartAt>& startAt)
    {
        BootScene::Register(SaveStartAt(startAt));
        ASSERT_TRUE(Platform::SceneManager::LoadScene(BootScene::SCENE_NAME));
    }

    void Step(int32_t frames = 1)
    {
        for (int32_t i = 0; i < frames; ++i)
        {
            m_window->BeforeFrame();
            m_app.Step();
            m_window->AfterFrame();
        }
    }

    bool StepUntil(const std::function<bool()>& condition, int32_t frames = LOAD_FRAMES)
    {
        for (int32_t i = 0; i < frames && !condition(); ++i)
        {
            Step();
        }
        return condition();
    }

    bool Shows(const char* name) { return Driver().ScreenCentre(name).has_value(); }

    // Through the consent pop-up of a first boot, as a player taps it.
    void Consent()
    {
        for (const char* button : CONSENT_BUTTONS)
        {
            ASSERT_TRUE(StepUntil([&] { return Shows(button); })) << button;
            Step(30);
            Driver().PressByName(button);
        }
    }

    Frame Drawn() const
    {
        Frame frame;
        frame.pixels = m_window->LastFrame(frame.size);
        return frame;
    }

    Platform::UiDriver Driver() { return Platform::UiDriver(m_app.App()); }

    // What the camera clears to: the sky material's colour when it draws a sky.
    glm::ivec3 Sky(const Platform::Camera& camera)
    {
        Platform::Colour colour = camera.BackgroundColour();
        const Platform::RenderSettings& settings = m_app->Service<Platform::RenderSettings>();
        if (camera.ClearFlags() == Platform::CameraClearFlags::Sky && settings.SkyMaterial())
        {
            colour = settings.SkyMaterial()->MainColour();
        }
        return Bytes(colour);
    }

    // Each named button: the event system hits the button at its centre and, below its centred
    // caption, at a tenth of its height above its bottom edge, and the pixel drawn there is the
    // button image's colour.
    void ExpectButtonsDrawnWhereTheyAreHit(const std::vector<const char*>& buttons)
    {
        const Frame frame = Drawn();
        for (const char* name : buttons)
        {
            SCOPED_TRACE(name);
            Platform::UiDriver driver = Driver();
            const std::optional<glm::vec2> centre = driver.ScreenCentre(name);
            ASSERT_TRUE(centre.has_value());
            Platform::SceneObject* button = driver.FindElement(name);
            const Platform::Rect rect = Platform::RectangleTransform::Ensure(*button).WorldRect();
            const glm::vec2 clear(centre->x, rect.y + rect.height * 0.1f);
            for (const glm::vec2 point : {*centre, clear})
            {
                Platform::SceneObject* hit = driver.TargetAt(point);
                ASSERT_NE(hit, nullptr);
                EXPECT_TRUE(hit == button || hit->IsChildOf(*button)) << hit->Name();
            }
            const Platform::Image* image = button->GetComponent<Platform::Image>();
            ASSERT_NE(image, nullptr);
            ASSERT_TRUE(frame.Contains(clear));
            EXPECT_LE(Distance(frame.At(clear), Bytes(image->GetColour())), 24)
                << "at (" << clear.x << ", " << clear.y << ")";
        }
    }

    // Every active button of the start screen lies inside the safe area.
    void ExpectStartScreenButtonsInsideTheSafeArea()
    {
        Platform::SceneObject* play = Driver().FindElement(StartScreen::PLAY_BUTTON);
        ASSERT_NE(play, nullptr);
        const StartScreen* screen = play->GetComponentInParent<StartScreen>();
        ASSERT_NE(screen, nullptr);
        const std::vector<Platform::Button*> buttons = screen->Owner().GetComponentsInChildren<Platform::Button>();
        // Play, the garage and the three upgrades at least.
        EXPECT_GE(buttons.size(), 5u);
        const Platform::Rect safe = Platform::SafeArea::Current();
        for (Platform::Button* button : buttons)
        {
            SCOPED_TRACE(button->Owner().Name());
            const Platform::Rect rect = Platform::RectangleTransform::Ensure(button->Owner()).WorldRect();
            EXPECT_GE(rect.x, safe.x - 0.5f);
            EXPECT_GE(rect.y, safe.y - 0.5f);
            EXPECT_LE(rect.x + rect.width, safe.x + safe.width + 0.5f);
            EXPECT_LE(rect.y + rect.height, safe.y + safe.height + 0.5f);
        }
    }

    CoreTest::TestApp m_app;
    std::unique_ptr<HostWindow> m_window;
};

TEST_F(GorsedaleWindowTest, TheStartScreensButtonsAreDrawnWhereTheEventSystemHitsThem)
{
    Boot(HostStartAt{0, 1});
    Consent();
    ASSERT_TRUE(StepUntil([&] { return Shows(StartScreen::PLAY_BUTTON); }));
    Step(60);
    ExpectButtonsDrawnWhereTheyAreHit({StartScreen::PLAY_BUTTON, StartScreen::CUSTOMISE_BUTTON});
}

TEST_F(GorsedaleWindowTest, AResizeKeepsTheInterfaceInsideTheSafeAreaAndDrawnWhereItIsHit)
{
    Boot(HostStartAt{0, 1});
    Consent();
    ASSERT_TRUE(StepUntil([&] { return Shows(StartScreen::PLAY_BUTTON); }));
    const std::vector<const char*> buttons{StartScreen::PLAY_BUTTON, StartScreen::CUSTOMISE_BUTTON};
    struct Size
    {
        int32_t width;
        int32_t height;
    };
    // Wider, then shorter and narrower than the window it started in; then squatter than a phone
    // (3:4, 4:3) and a landscape desktop window, where the design no longer fits the height.
    for (const Size size : {Size{720, 1280}, Size{450, 800}, Size{720, 960}, Size{960, 720}, Size{1280, 720}})
    {
        SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
        m_window->Resize({size.width, size.height});
        Step(30);
        const Frame frame = Drawn();
        ASSERT_EQ(frame.size, glm::ivec2(size.width, size.height)) << "the window system did not resize";
        EXPECT_EQ(m_app->Service<Platform::Screen>().Width(), size.width);
        ExpectStartScreenButtonsInsideTheSafeArea();
        ExpectButtonsDrawnWhereTheyAreHit(buttons);
    }
}

// A player who left off in the middle of a level comes back to the start screen over that stage
// alone, the one before it unloaded; the camera stands behind the truck at the stage's start.
class GorsedaleWindowResumeTest : public GorsedaleWindowTest, public ::testing::WithParamInterface<int32_t>
{
};

TEST_P(GorsedaleWindowResumeTest, TheStartScreenShowsGroundBelowTheInterfaceNotSky)
{
    Boot(HostStartAt{0, GetParam()});
    Consent();
    ASSERT_TRUE(StepUntil([&] { return Shows(StartScreen::PLAY_BUTTON); }));
    Step(60);
    const Platform::Camera* camera = Platform::Camera::Main();
    ASSERT_NE(camera, nullptr);
    const glm::ivec3 sky = Sky(*camera);
    const Frame frame = Drawn();
    // Right of the play button and the garage, above and below the loading caption: the ground
    // nearest the camera, at the foot of the frame.
    for (const float up : {0.08f, 0.25f})
    {
        const glm::vec2 point(static_cast<float>(frame.size.x) * 0.9f, static_cast<float>(frame.size.y) * up);
        SCOPED_TRACE("at (" + std::to_string(point.x) + ", " + std::to_string(point.y) + ")");
        ASSERT_TRUE(frame.Contains(point));
        EXPECT_GT(Distance(frame.At(point), sky), 40);
    }
}

// The second stage of the first level, and its last, which has no stage after it to preload.
INSTANTIATE_TEST_SUITE_P(Stages, GorsedaleWindowResumeTest, ::testing::Values(1, 4));

// A first boot plays the first stage straight away: booted, consented and a couple of seconds in.
class GorsedaleWindowStageTest : public GorsedaleWindowTest
{
protected:
    void SetUp() override
    {
        GorsedaleWindowTest::SetUp();
        if (IsSkipped())
        {
            return;
        }
        Boot(std::nullopt);
        Consent();
        ASSERT_TRUE(StepUntil([&] { return Truck() != nullptr && Platform::Camera::Main() != nullptr; }));
        Step(120);
        m_camera = Platform::Camera::Main();
        ASSERT_NE(m_camera, nullptr);
    }

    static Platform::SceneObject* Truck()
    {
        const GameManager* run = GameManager::Exist() ? GameManager::Instance() : nullptr;
        return run != nullptr ? run->Vehicle() : nullptr;
    }

    // The point of the frame a world point is drawn at; fails the test when it is off the frame.
    static std::optional<glm::vec2> Projected(const Platform::Camera& camera, const Frame& frame, glm::vec3 world)
    {
        const glm::vec3 projected = camera.WorldToScreenPoint(world);
        const glm::vec2 point(projected.x, projected.y);
        EXPECT_GT(projected.z, 0.0f) << "behind the camera";
        EXPECT_TRUE(frame.Contains(point)) << "(" << point.x << ", " << point.y << ") off the frame";
        return projected.z > 0.0f && frame.Contains(point) ? std::optional<glm::vec2>(point) : std::nullopt;
    }

    const Platform::Camera* m_camera = nullptr;
};

TEST_F(GorsedaleWindowStageTest, SkyIsAtTheTopAndTerrainBelowTheHorizonAheadOfTheTruck)
{
    const Frame frame = Drawn();
    const glm::ivec3 sky = Sky(*m_camera);
    const glm::vec2 top(static_cast<float>(frame.size.x) * 0.5f, static_cast<float>(frame.size.y) - 3.0f);
    EXPECT_LE(Distance(frame.At(top), sky), 16) << "sky at the top";

    // The ground a little ahead of the truck lies below the horizon and is no sky.
    const glm::vec3 truckPosition = Truck()->GetTransform().Position();
    const glm::vec3 forward = Truck()->GetTransform().Forward();
    for (const float ahead : {6.0f, 12.0f})
    {
        SCOPED_TRACE(std::to_string(ahead) + " m ahead");
        const std::optional<glm::vec2> point =
            Projected(*m_camera, frame, truckPosition + forward * ahead - glm::vec3(0.0f, 1.0f, 0.0f));
        ASSERT_TRUE(point.has_value());
        EXPECT_GT(Distance(frame.At(*point), sky), 40);
        EXPECT_LT(point->y, top.y);
    }
}

TEST_F(GorsedaleWindowStageTest, TheTrucksBodyIsDrawnAtTheCamerasFollowPoint)
{
    const std::vector<Platform::Renderer*> renderers = m_app->Service<Platform::RenderService>().Renderers();
    const auto drawnOnTruck = [](const Platform::Renderer* renderer) {
        return renderer->HasGeometry() && renderer->IsActiveAndEnabled() &&
               (&renderer->Owner() == Truck() || renderer->Owner().IsChildOf(*Truck()));
    };
    // A body and four tyres at least.
    EXPECT_GE(std::count_if(renderers.begin(), renderers.end(), drawnOnTruck), 5);
    // The middle of the chassis box the physics collides with: the drawn body must cover it.
    const auto* chassis = Truck()->GetComponent<Platform::BoxCollider>();
    ASSERT_NE(chassis, nullptr);
    const glm::vec3 centre = Truck()->GetTransform().TransformPoint(chassis->Center());
    // The best-run marker stands at the start on a first boot, a copy of the truck where the truck is.
    for (const Platform::Renderer* renderer : renderers)
    {
        for (Platform::Transform* at = &renderer->Owner().GetTransform(); at != nullptr; at = at->Parent())
        {
            if (at->Owner().Name() == GhostRecordController::SPAWN_NAME)
            {
                at->Owner().SetActive(false);
            }
        }
    }
    Step();
    const Frame withTruck = Drawn();
    const std::optional<glm::vec2> body = Projected(*m_camera, withTruck, centre);
    ASSERT_TRUE(body.has_value());
    // Hidden, the truck leaves what is behind it at that point.
    Truck()->SetActive(false);
    Step();
    const Frame withoutTruck = Drawn();
    EXPECT_GT(Distance(withTruck.At(*body), withoutTruck.At(*body)), 40) << "at (" << body->x << ", " << body->y << ")";
}

TEST_F(GorsedaleWindowStageTest, TheDrawnTruckHasTheShapeThatCollides)
{
    // The equipped body fills the chassis box, and every tyre is as big as its wheel.
    const auto* chassis = Truck()->GetComponent<Platform::BoxCollider>();
    ASSERT_NE(chassis, nullptr);
    const auto drawnMesh = [](const Platform::SceneObject& object) -> const Platform::Mesh* {
        const auto* renderer = object.GetComponent<Platform::MeshRenderer>();
        const auto* filter = object.GetComponent<Platform::MeshFilter>();
        return renderer != nullptr && renderer->IsActiveAndEnabled() && filter != nullptr
                   ? filter->GetSharedMesh().get()
                   : nullptr;
    };
    int32_t bodies = 0;
    for (const Platform::MeshFilter* filter : Truck()->GetComponentsInChildren<Platform::MeshFilter>(false))
    {
        const Platform::Mesh* mesh = drawnMesh(filter->Owner());
        if (mesh == nullptr || filter->Owner().Name().rfind("body_", 0) != 0)
        {
            continue;
        }
        ++bodies;
        for (int axis = 0; axis < 3; ++axis)
        {
            EXPECT_NEAR(mesh->GetBounds().center[axis], chassis->Center()[axis], 1e-3f) << "axis " << axis;
            EXPECT_NEAR(mesh->GetBounds().extents[axis] * 2.0f, chassis->Size()[axis], 1e-3f) << "axis " << axis;
        }
    }
    EXPECT_EQ(bodies, 1) << "one body is drawn at a time";

    const std::vector<Platform::WheelController*> wheels =
        Truck()->GetComponentsInChildren<Platform::WheelController>(false);
    ASSERT_FALSE(wheels.empty());
    for (const Platform::WheelController* wheel : wheels)
    {
        SCOPED_TRACE(wheel->Owner().Name());
        ASSERT_NE(wheel->Visual(), nullptr);
        const Platform::Mesh* tyre = drawnMesh(*wheel->Visual());
        ASSERT_NE(tyre, nullptr);
        EXPECT_NEAR(tyre->GetBounds().extents.y, wheel->PhysicalRadius(), 1e-3f);
        EXPECT_NEAR(tyre->GetBounds().extents.z, wheel->PhysicalRadius(), 1e-3f);
    }
}
}
