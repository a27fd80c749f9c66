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
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Screen.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectangleTransform.h"
#include "platform/ui/SafeArea.h"
#include "platform/ui/UiDriver.h"
#include "tests/core/CoreTestApp.h"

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

    // Each named button: the event system hits the button at its centre, and the pixel drawn there
    // is the button image's colour.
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
            Platform::SceneObject* hit = driver.TargetAt(*centre);
            ASSERT_NE(hit, nullptr);
            EXPECT_TRUE(hit == button || hit->IsChildOf(*button)) << hit->Name();
            const Platform::Image* image = button->GetComponent<Platform::Image>();
            ASSERT_NE(image, nullptr);
            ASSERT_TRUE(frame.Contains(*centre));
            EXPECT_LE(Distance(frame.At(*centre), Bytes(image->GetColour())), 24)
                << "at (" << centre->x << ", " << centre->y << ")";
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
    // Wider, then shorter and narrower than the window it started in.
    for (const Size size : {Size{720, 1280}, Size{450, 800}})
    {
        SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
        m_window->Resize({size.width, size.height});
        Step(30);
        const Frame frame = Drawn();
        ASSERT_EQ(frame.size, glm::ivec2(size.width, size.height)) << "the window system did not resize";
        EXPECT_EQ(m_app->Service<Platform::Screen>().Width(), size.width);
        const Platform::Rect safe = Platform::SafeArea::Current();
        for (const char* name : buttons)
        {
            SCOPED_TRACE(name);
            Platform::SceneObject* button = Driver().FindElement(name);
            ASSERT_NE(button, nullptr);
            const Platform::Rect rect = Platform::RectangleTransform::Ensure(*button).WorldRect();
            EXPECT_GE(rect.x, safe.x - 0.5f);
            EXPECT_GE(rect.y, safe.y - 0.5f);
            EXPECT_LE(rect.x + rect.width, safe.x + safe.width + 0.5f);
            EXPECT_LE(rect.y + rect.height, safe.y + safe.height + 0.5f);
        }
        ExpectButtonsDrawnWhereTheyAreHit(buttons);
    }
}

TEST_F(GorsedaleWindowTest, AStageFrameShowsSkyAboveTerrainAndTheTruckAtTheCamerasFollowPoint)
{
    // A first boot plays the first stage straight away.
    Boot(std::nullopt);
    Consent();
    auto truck = [] {
        const GameManager* run = GameManager::Exist() ? GameManager::Instance() : nullptr;
        return run != nullptr ? run->Vehicle() : nullptr;
    };
    ASSERT_TRUE(StepUntil([&] { return truck() != nullptr && Platform::Camera::Main() != nullptr; }));
    Step(120);
    const Frame withTruck = Drawn();
    const Platform::Camera* camera = Platform::Camera::Main();
    ASSERT_NE(camera, nullptr);

    Platform::Colour skyColour = camera->BackgroundColour();
    const Platform::RenderSettings& settings = m_app->Service<Platform::RenderSettings>();
    if (camera->ClearFlags() == Platform::CameraClearFlags::Sky && settings.SkyMaterial())
    {
        skyColour = settings.SkyMaterial()->MainColour();
    }
    const glm::ivec3 sky = Bytes(skyColour);
    const glm::vec2 top(static_cast<float>(withTruck.size.x) * 0.5f, static_cast<float>(withTruck.size.y) - 3.0f);
    EXPECT_LE(Distance(withTruck.At(top), sky), 16) << "sky at the top";

    // The ground under the truck and a little ahead of it lies below the horizon and is no sky.
    const glm::vec3 truckPosition = truck()->GetTransform().Position();
    const glm::vec3 forward = truck()->GetTransform().Forward();
    glm::vec2 groundAhead(0.0f);
    for (const float ahead : {6.0f, 12.0f})
    {
        glm::vec3 ground = truckPosition + forward * ahead;
        ground.y -= 1.0f;
        const glm::vec3 projected = camera->WorldToScreenPoint(ground);
        const glm::vec2 point(projected.x, projected.y);
        ASSERT_GT(projected.z, 0.0f);
        ASSERT_TRUE(withTruck.Contains(point)) << ahead;
        EXPECT_GT(Distance(withTruck.At(point), sky), 40) << "terrain " << ahead << " m ahead";
        EXPECT_LT(point.y, top.y);
        groundAhead = point;
    }

    // The truck's body stands at the camera's follow point: neither sky nor the ground ahead of it.
    const glm::vec3 body = camera->WorldToScreenPoint(truckPosition);
    const glm::vec2 bodyPoint(body.x, body.y);
    ASSERT_GT(body.z, 0.0f);
    ASSERT_TRUE(withTruck.Contains(bodyPoint));
    EXPECT_GT(Distance(withTruck.At(bodyPoint), sky), 40) << "at (" << bodyPoint.x << ", " << bodyPoint.y << ")";
    EXPECT_GT(Distance(withTruck.At(bodyPoint), withTruck.At(groundAhead)), 40)
        << "at (" << bodyPoint.x << ", " << bodyPoint.y << ")";
}

}
