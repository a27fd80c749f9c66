/*
 * Checks that the start screen's buttons stay inside the safe area on screens of various shapes,
 * and that the layout leaves the design alone where it already fits. FittedStartScreen builds the
 * whole setting in its constructor: canvas scaling, resolution, safe area, saved pair, and then
 * the screen itself. The tests compare the buttons' world rectangles in screen pixels and, in the
 * first test, ask the UI driver what a press at each centre would hit.
 */
#include "game/Screens/StartScreenLayout.h"

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/Screens/StartScreen.h"
#include "platform/render/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectangleTransform.h"
#include "platform/ui/SafeArea.h"
#include "tests/game/Screens/ScreenRig.h"

namespace
{

using ScreenTest::ScreenRig;
using ScreenID = GameScreenManager::ScreenID;

// The start screen on a game canvas scaled as the game's is, on a screen of that size with that
// safe area.
class FittedStartScreen
{
public:
    // The scaler, the resolution and the safe area are in place before the push, so the screen is
    // laid out for them from its first frame. An absent insets or safeRect leaves that part of the
    // safe area service as it was.
    FittedStartScreen(glm::ivec2 screen, const std::optional<Platform::ScreenInsets>& insets,
                      const std::optional<Platform::Rect>& safeRect)
    {
        auto* scaler = Platform::SceneObject::Find("GameCanvas")->AddComponent<Platform::CanvasScaler>();
        scaler->SetScaleMode(Platform::CanvasScaleMode::ScaleWithScreenSize);
        scaler->SetReferenceResolution(StartScreenLayout::DESIGN_SIZE);
        // Gives width and height equal weight, so the scale lies between the two ratios. On 1536 x
        // 2048 these are 1.42 and 1.07 against the 1080 x 1920 design, and at any scale above 1.07
        // the design's full height is taller than the screen.
        scaler->SetMatchWidthOrHeight(0.5f);
        Platform::Application& app = m_rig.Rig().App();
        // The checks here are the non-fatal kind because GoogleTest's ASSERT macros cannot be used
        // in a constructor. A failure is recorded and construction goes on.
        EXPECT_TRUE(app.Service<Platform::Screen>().SetNativeResolution({screen.x, screen.y, 60}));
        if (insets)
        {
            app.Service<Platform::SafeArea>().SetInsets(*insets);
        }
        if (safeRect)
        {
            app.Service<Platform::SafeArea>().SetRect(*safeRect);
        }
        ScreenRig::SetSavedPair(1, 2);
        EXPECT_NE(ScreenRig::Push(ScreenID::START_SCREEN), nullptr);
        m_rig.Step(3);
    }

    // Empty when the start screen is not on top, which the caller's minimum count then reports.
    std::vector<Platform::Button*> Buttons() const
    {
        const StartScreen* screen = ScreenRig::TopScreen<StartScreen>();
        return screen != nullptr ? screen->Owner().GetComponentsInChildren<Platform::Button>()
                                 : std::vector<Platform::Button*>{};
    }

    Platform::UiDriver& Driver() { return m_rig.Driver(); }

private:
    ScreenRig m_rig;
};

TEST(StartScreenLayoutTest, EveryButtonStaysInsideTheSafeAreaAndIsHitWhereItIs)
{
    constexpr float NOT_A_NUMBER = std::numeric_limits<float>::quiet_NaN();
    struct Case
    {
        const char* name;
        glm::ivec2 screen;
        std::optional<Platform::ScreenInsets> insets;
        std::optional<Platform::Rect> safeRect;
        Platform::Rect expectedInside;  // screen pixels
    };
    // Rectangles start at the bottom left. On the phone the bottom inset of 120 is the lowest y,
    // and 1920 - 140 - 120 leaves a height of 1660. In landscape x starts at 100, and 1920 - 100 -
    // 60 leaves a width of 1760.
    const Case cases[] = {
        {"a phone with a notch and a home bar",
         {1080, 1920},
         Platform::ScreenInsets{.top = 140.0f, .bottom = 120.0f},
         std::nullopt,
         {0.0f, 120.0f, 1080.0f, 1660.0f}},
        {"a tablet held upright (3:4)", {1536, 2048}, std::nullopt, std::nullopt, {0.0f, 0.0f, 1536.0f, 2048.0f}},
        {"landscape 16:9 with side bands",
         {1920, 1080},
         Platform::ScreenInsets{.left = 100.0f, .right = 60.0f},
         std::nullopt,
         {100.0f, 0.0f, 1760.0f, 1080.0f}},
        {"a safe area reported as nonsense falls back to the screen",
         {720, 960},
         std::nullopt,
         Platform::Rect{NOT_A_NUMBER, 0.0f, 720.0f, 960.0f},
         {0.0f, 0.0f, 720.0f, 960.0f}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        FittedStartScreen start(c.screen, c.insets, c.safeRect);
        const std::vector<Platform::Button*> buttons = start.Buttons();
        // Play and the garage at least (the upgrades stay hidden without the game's upgrade manager).
        ASSERT_GE(buttons.size(), 2u);
        for (Platform::Button* button : buttons)
        {
            SCOPED_TRACE(button->Owner().Name());
            const Platform::Rect rect = Platform::RectangleTransform::Ensure(button->Owner()).WorldRect();
            // Half a pixel of tolerance absorbs rounding in the scaled positions.
            EXPECT_GE(rect.XMin(), c.expectedInside.XMin() - 0.5f);
            EXPECT_GE(rect.YMin(), c.expectedInside.YMin() - 0.5f);
            EXPECT_LE(rect.XMax(), c.expectedInside.XMax() + 0.5f);
            EXPECT_LE(rect.YMax(), c.expectedInside.YMax() + 0.5f);
            Platform::SceneObject* hit = start.Driver().TargetAt(rect.Center());
            ASSERT_NE(hit, nullptr);
            // The topmost target may be a child of the button, such as its label, and a press
            // there still belongs to the button.
            EXPECT_TRUE(hit == &button->Owner() || hit->IsChildOf(button->Owner())) << hit->Name();
        }
    }
}

TEST(StartScreenLayoutTest, OnAScreenOfTheDesignsShapeNothingMoves)
{
    // Half the design's pixels: the canvas scaler alone maps the design onto it.
    FittedStartScreen start({540, 960}, std::nullopt, std::nullopt);
    Platform::SceneObject* play = Platform::SceneObject::Find(StartScreen::PLAY_BUTTON);
    ASSERT_NE(play, nullptr);
    const Platform::Rect rect = Platform::RectangleTransform::Ensure(*play).WorldRect();
    // The design's play button: 600 x 200 units, its centre 350 units below the middle.
    EXPECT_NEAR(rect.x, 270.0f - 150.0f, 0.01f);
    // The scale is 0.5, so 350 units become 175 pixels and the 200-unit height becomes 100. From
    // the middle at 480, minus 175 and half the height, the lower edge is at 255. The left edge is
    // 270 - 150 = 120 in the same way.
    EXPECT_NEAR(rect.y, 480.0f - 175.0f - 50.0f, 0.01f);
    EXPECT_NEAR(rect.width, 300.0f, 0.01f);
    EXPECT_NEAR(rect.height, 100.0f, 0.01f);
    const StartScreen* screen = ScreenRig::TopScreen<StartScreen>();
    ASSERT_NE(screen, nullptr);
    Platform::SceneObject* content = screen->Owner().FindChild(StartScreenLayout::CONTENT_NAME);
    ASSERT_NE(content, nullptr);
    // The halving must come from the canvas scaler alone, so the layout's own scale on the content
    // stays at exactly 1.
    EXPECT_EQ(content->GetTransform().LocalScale().x, 1.0f);
}

}
