#include <cmath>
#include <limits>

#include "UiTestFixture.h"
#include "platform/ui/SafeArea.h"

namespace Platform::Testing {
namespace {

class SafeAreaTest : public UiTest {
protected:
    SafeArea& Area() { return App().Service<SafeArea>(); }
};

TEST_F(SafeAreaTest, IsTheWholeScreenUntilTheHostReportsOne)
{
    ExpectRect(Area().GetRect(), {0.0f, 0.0f, 1080.0f, 1920.0f});
    ExpectRect(SafeArea::Current(), {0.0f, 0.0f, 1080.0f, 1920.0f});
    SetScreen(720, 1280);
    ExpectRect(Area().GetRect(), {0.0f, 0.0f, 720.0f, 1280.0f});
}

TEST_F(SafeAreaTest, InsetsFollowTheResolutionAndRectanglesAreKeptAsGiven)
{
    Area().SetInsets({10.0f, 20.0f, 80.0f, 60.0f});
    ExpectRect(Area().GetRect(), {10.0f, 60.0f, 1050.0f, 1780.0f});
    SetScreen(720, 1280);
    ExpectRect(Area().GetRect(), {10.0f, 60.0f, 690.0f, 1140.0f});

    const float nan = std::numeric_limits<float>::quiet_NaN();
    Area().SetRect({nan, 50.0f, 720.0f, nan});
    const Rect odd = Area().GetRect();
    EXPECT_TRUE(std::isnan(odd.x));
    EXPECT_EQ(odd.y, 50.0f);
    EXPECT_TRUE(std::isnan(odd.height));

    Area().Clear();
    ExpectRect(Area().GetRect(), {0.0f, 0.0f, 720.0f, 1280.0f});
}

TEST_F(SafeAreaTest, StretchedPanelCanBeFittedToTheSafeArea)
{
    // What a safe-area panel does: anchors to the corners, and offsets from the safe edges scaled
    // from screen pixels to canvas units.
    SetScreen(540, 960);
    Canvas* canvas = MakeCanvas("Canvas");
    CanvasScaler* scaler = canvas->Owner().AddComponent<CanvasScaler>();
    scaler->SetScaleMode(CanvasScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({1080.0f, 1920.0f});
    Area().SetInsets({0.0f, 0.0f, 40.0f, 30.0f});
    RectangleTransform& panel = RectangleTransform::Ensure(*SceneObject::Create("SafePanel", &canvas->Owner()));
    panel.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    panel.SetSizeDelta({0.0f, 0.0f});

    const Rect safe = Area().GetRect();
    const float height = panel.GetRect().height;
    const float screenHeight = static_cast<float>(App().Service<Screen>().Height());
    panel.SetOffsetMin({0.0f, safe.YMin() / screenHeight * height});
    panel.SetOffsetMax({0.0f, safe.YMax() / screenHeight * height - height});

    ExpectRect(panel.WorldRect(), {0.0f, 30.0f, 540.0f, 890.0f});
}

}
}
