#include <optional>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "UiTestFixture.h"

namespace Platform::Testing {
namespace {

class RectangleTransformTest : public UiTest {
protected:
    // A 540 x 960 screen showing a canvas designed for 1080 x 1920: half a pixel per canvas unit.
    Canvas* MakeHalfScaleCanvas()
    {
        SetScreen(540, 960);
        Canvas* canvas = MakeCanvas("Canvas");
        CanvasScaler* scaler = canvas->Owner().AddComponent<CanvasScaler>();
        scaler->SetScaleMode(CanvasScaleMode::ScaleWithScreenSize);
        scaler->SetReferenceResolution({1080.0f, 1920.0f});
        return canvas;
    }
};

struct LayoutCase {
    std::string name;
    glm::vec2 anchorMin;
    glm::vec2 anchorMax;
    glm::vec2 pivot;
    glm::vec2 anchoredPosition;
    glm::vec2 sizeDelta;
    std::optional<std::pair<glm::vec2, glm::vec2>> offsets;  // applied after the rest when given
    Rect expectedPixels;
};

TEST_F(RectangleTransformTest, PlacesElementsFromAnchorsPivotAndOffsetsUnderAScaler)
{
    const std::vector<LayoutCase> cases = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {200.0f, 100.0f}, std::nullopt,
         {220.0f, 455.0f, 100.0f, 50.0f}},
        {"top right corner", {1.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 1.0f}, {-10.0f, -20.0f}, {200.0f, 100.0f},
         std::nullopt, {435.0f, 900.0f, 100.0f, 50.0f}},
        {"stretched with offsets", {0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {0.0f, 0.0f},
         std::make_pair(glm::vec2(10.0f, 20.0f), glm::vec2(-30.0f, -40.0f)), {5.0f, 10.0f, 520.0f, 930.0f}},
        {"bottom bar", {0.0f, 0.0f}, {1.0f, 0.0f}, {0.5f, 0.0f}, {0.0f, 50.0f}, {-100.0f, 80.0f}, std::nullopt,
         {25.0f, 25.0f, 490.0f, 40.0f}},
        {"pivot off centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 1.0f}, {100.0f, 0.0f}, {200.0f, 100.0f},
         std::nullopt, {320.0f, 430.0f, 100.0f, 50.0f}},
    };
    Canvas* canvas = MakeHalfScaleCanvas();
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject* object = SceneObject::Create(c.name, &canvas->Owner());
        RectangleTransform& rect = RectangleTransform::Ensure(*object);
        rect.SetAnchors(c.anchorMin, c.anchorMax);
        rect.SetPivot(c.pivot);
        rect.SetAnchoredPosition(c.anchoredPosition);
        rect.SetSizeDelta(c.sizeDelta);
        if (c.offsets) {
            rect.SetOffsetMin(c.offsets->first);
            rect.SetOffsetMax(c.offsets->second);
        }
        ExpectRect(rect.WorldRect(), c.expectedPixels);
    }
    EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 0.5f);
    ExpectRect(canvas->GetRectangleTransform().GetRect(), {-540.0f, -960.0f, 1080.0f, 1920.0f});
}

TEST_F(RectangleTransformTest, SettingOneOffsetKeepsTheOppositeEdge)
{
    Canvas* canvas = MakeCanvas("Canvas");
    RectangleTransform& rect = RectangleTransform::Ensure(*SceneObject::Create("Panel", &canvas->Owner()));
    rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect.SetPivot({0.25f, 0.75f});
    rect.SetOffsetMin({10.0f, 20.0f});
    rect.SetOffsetMax({-30.0f, -40.0f});
    const Rect before = rect.WorldRect();

    rect.SetOffsetMin({50.0f, 60.0f});
    const Rect after = rect.WorldRect();
    EXPECT_FLOAT_EQ(after.XMax(), before.XMax());
    EXPECT_FLOAT_EQ(after.YMax(), before.YMax());
    EXPECT_FLOAT_EQ(after.XMin(), 50.0f);
    EXPECT_FLOAT_EQ(after.YMin(), 60.0f);
    EXPECT_EQ(rect.OffsetMin(), glm::vec2(50.0f, 60.0f));
    EXPECT_EQ(rect.OffsetMax(), glm::vec2(-30.0f, -40.0f));
}

TEST_F(RectangleTransformTest, ChildrenFollowTheirAnchorsWhenTheParentResizes)
{
    Canvas* canvas = MakeCanvas("Canvas");
    RectangleTransform& panel = RectangleTransform::Ensure(*SceneObject::Create("Panel", &canvas->Owner()));
    panel.SetSizeDelta({400.0f, 200.0f});
    SceneObject* badge = SceneObject::Create("Badge", &panel.Owner());
    RectangleTransform& rect = RectangleTransform::Ensure(*badge);
    rect.SetAnchors({1.0f, 1.0f}, {1.0f, 1.0f});
    rect.SetSizeDelta({20.0f, 20.0f});
    EXPECT_EQ(rect.WorldRect().Center(), ScreenPoint({200.0f, 100.0f}));

    panel.SetSizeDelta({600.0f, 300.0f});
    EXPECT_EQ(rect.WorldRect().Center(), ScreenPoint({300.0f, 150.0f}));
    EXPECT_EQ(badge->GetTransform().LocalPosition(), glm::vec3(300.0f, 150.0f, 0.0f));
}

TEST_F(RectangleTransformTest, DirectTransformMovesAreKeptRelativeToTheAnchors)
{
    Canvas* canvas = MakeCanvas("Canvas");
    RectangleTransform& panel = RectangleTransform::Ensure(*SceneObject::Create("Panel", &canvas->Owner()));
    panel.SetSizeDelta({400.0f, 200.0f});
    SceneObject* marker = SceneObject::Create("Marker", &panel.Owner());
    RectangleTransform& rect = RectangleTransform::Ensure(*marker);
    rect.SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});

    // An animation or follower writes the local position, relative to the parent's pivot.
    marker->GetTransform().SetLocalPosition({-150.0f, -50.0f, 3.0f});
    EXPECT_EQ(rect.AnchoredPosition(), glm::vec2(50.0f, 50.0f));

    panel.SetSizeDelta({600.0f, 400.0f});
    EXPECT_EQ(rect.WorldRect().Center(), ScreenPoint({-250.0f, -150.0f}));
    EXPECT_EQ(marker->GetTransform().LocalPosition(), glm::vec3(-250.0f, -150.0f, 3.0f));
}

TEST_F(RectangleTransformTest, SettingAnUnchangedValueStillSyncsWithTheParentAndTheTransform)
{
    // Layout groups set the same anchors, size and place every frame; such a call must still pick
    // up a direct transform write and a parent resize made since the last sync.
    struct SetterCase {
        const char* name;
        void (*setAgain)(RectangleTransform&);
    };
    const SetterCase cases[] = {
        {"anchors", [](RectangleTransform& r) { r.SetAnchors(r.AnchorMin(), r.AnchorMax()); }},
        {"anchor min", [](RectangleTransform& r) { r.SetAnchorMin(r.AnchorMin()); }},
        {"anchor max", [](RectangleTransform& r) { r.SetAnchorMax(r.AnchorMax()); }},
        {"pivot", [](RectangleTransform& r) { r.SetPivot(r.Pivot()); }},
        {"size delta", [](RectangleTransform& r) { r.SetSizeDelta(r.SizeDelta()); }},
        {"anchored position",
         [](RectangleTransform& r) {
             r.SetAnchoredPosition({50.0f, 50.0f});
         }},
    };
    Canvas* canvas = MakeCanvas("Canvas");
    for (const SetterCase& c : cases) {
        SCOPED_TRACE(c.name);
        RectangleTransform& panel = RectangleTransform::Ensure(*SceneObject::Create("Panel", &canvas->Owner()));
        panel.SetSizeDelta({400.0f, 200.0f});
        SceneObject* marker = SceneObject::Create("Marker", &panel.Owner());
        RectangleTransform& rect = RectangleTransform::Ensure(*marker);
        rect.SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
        rect.SetSizeDelta({20.0f, 20.0f});

        marker->GetTransform().SetLocalPosition({-150.0f, -50.0f, 3.0f});
        c.setAgain(rect);
        EXPECT_EQ(rect.AnchoredPosition(), glm::vec2(50.0f, 50.0f));

        // The parent grows without the canvas update running; the child's next setter places it.
        panel.SetSizeDelta({600.0f, 400.0f});
        c.setAgain(rect);
        EXPECT_EQ(marker->GetTransform().LocalPosition(), glm::vec3(-250.0f, -150.0f, 3.0f));
        EXPECT_EQ(rect.AnchoredPosition(), glm::vec2(50.0f, 50.0f));
    }
}

TEST_F(RectangleTransformTest, RotationAndScaleTurnTheRectangleAboutItsPivot)
{
    Canvas* canvas = MakeCanvas("Canvas");
    SceneObject* arrow = SceneObject::Create("Arrow", &canvas->Owner());
    RectangleTransform& rect = RectangleTransform::Ensure(*arrow);
    rect.SetSizeDelta({200.0f, 100.0f});
    rect.SetPivot({0.0f, 0.5f});
    arrow->GetTransform().SetLocalRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0.0f, 0.0f, 1.0f)));
    arrow->GetTransform().SetLocalScale({2.0f, 2.0f, 1.0f});

    ExpectRect(rect.WorldRect(), {ScreenPoint({-100.0f, 0.0f}).x, ScreenPoint({0.0f, 0.0f}).y, 200.0f, 400.0f}, 1e-2f);
    EXPECT_TRUE(rect.ContainsWorldPoint(ScreenPoint({0.0f, 350.0f})));
    EXPECT_FALSE(rect.ContainsWorldPoint(ScreenPoint({150.0f, 10.0f})));
}

TEST_F(RectangleTransformTest, SizeWithCurrentAnchorsAccountsForTheParentShare)
{
    Canvas* canvas = MakeCanvas("Canvas");
    RectangleTransform& rect = RectangleTransform::Ensure(*SceneObject::Create("Half", &canvas->Owner()));
    rect.SetAnchors({0.0f, 0.0f}, {0.5f, 1.0f});
    rect.SetSizeWithCurrentAnchors(RectAxis::Horizontal, 300.0f);
    rect.SetSizeWithCurrentAnchors(RectAxis::Vertical, 1000.0f);
    EXPECT_EQ(rect.SizeDelta(), glm::vec2(300.0f - 540.0f, 1000.0f - 1920.0f));
    EXPECT_EQ(rect.GetRect().Size(), glm::vec2(300.0f, 1000.0f));
}

struct ScalerCase {
    std::string name;
    CanvasScaleMode mode;
    ScreenMatchMode match;
    float matchWeight;
    glm::vec2 reference;
    glm::vec2 screen;
    float dpi;
    float expectedScale;
};

TEST(CanvasScalerTest, ComputesTheScaleFactorForEachMode)
{
    const std::vector<ScalerCase> cases = {
        {"constant pixel size", CanvasScaleMode::ConstantPixelSize, ScreenMatchMode::MatchWidthOrHeight, 0.0f,
         {800.0f, 600.0f}, {1080.0f, 1920.0f}, 0.0f, 1.0f},
        {"fit width", CanvasScaleMode::ScaleWithScreenSize, ScreenMatchMode::MatchWidthOrHeight, 0.0f,
         {540.0f, 960.0f}, {1080.0f, 1440.0f}, 0.0f, 2.0f},
        {"fit height", CanvasScaleMode::ScaleWithScreenSize, ScreenMatchMode::MatchWidthOrHeight, 1.0f,
         {540.0f, 960.0f}, {1080.0f, 1440.0f}, 0.0f, 1.5f},
        {"half way blends in log space", CanvasScaleMode::ScaleWithScreenSize, ScreenMatchMode::MatchWidthOrHeight,
         0.5f, {1000.0f, 1000.0f}, {2000.0f, 500.0f}, 0.0f, 1.0f},
        {"expand", CanvasScaleMode::ScaleWithScreenSize, ScreenMatchMode::Expand, 0.0f, {540.0f, 960.0f},
         {1080.0f, 1440.0f}, 0.0f, 1.5f},
        {"shrink", CanvasScaleMode::ScaleWithScreenSize, ScreenMatchMode::Shrink, 0.0f, {540.0f, 960.0f},
         {1080.0f, 1440.0f}, 0.0f, 2.0f},
        {"physical points", CanvasScaleMode::ConstantPhysicalSize, ScreenMatchMode::MatchWidthOrHeight, 0.0f,
         {800.0f, 600.0f}, {1080.0f, 1920.0f}, 144.0f, 2.0f},
        {"physical points without dpi use the fallback", CanvasScaleMode::ConstantPhysicalSize,
         ScreenMatchMode::MatchWidthOrHeight, 0.0f, {800.0f, 600.0f}, {1080.0f, 1920.0f}, 0.0f, 96.0f / 72.0f},
    };
    TestSupport::TestApp app;
    CanvasScaler* scaler = SceneObject::Create("Canvas")->AddComponent<CanvasScaler>();
    for (const ScalerCase& c : cases) {
        SCOPED_TRACE(c.name);
        scaler->SetScaleMode(c.mode);
        scaler->SetScreenMatchMode(c.match);
        scaler->SetMatchWidthOrHeight(c.matchWeight);
        scaler->SetReferenceResolution(c.reference);
        EXPECT_NEAR(scaler->ComputeScaleFactor(c.screen, c.dpi), c.expectedScale, 1e-5f);
    }
}

TEST_F(RectangleTransformTest, RootCanvasFollowsResolutionChanges)
{
    Canvas* canvas = MakeHalfScaleCanvas();
    SceneObject* corner = SceneObject::Create("Corner", &canvas->Owner());
    RectangleTransform& rect = RectangleTransform::Ensure(*corner);
    rect.SetAnchors({1.0f, 0.0f}, {1.0f, 0.0f});
    rect.SetPivot({1.0f, 0.0f});
    rect.SetSizeDelta({100.0f, 100.0f});
    ExpectRect(rect.WorldRect(), {490.0f, 0.0f, 50.0f, 50.0f});

    ASSERT_TRUE(App().Service<Screen>().SetResolution(1080, 1920, FullScreenMode::FullScreenWindow));
    Step();
    EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 1.0f);
    ExpectRect(rect.WorldRect(), {980.0f, 0.0f, 100.0f, 100.0f});
    ExpectRect(canvas->PixelRect(), {0.0f, 0.0f, 1080.0f, 1920.0f});
}

}
}
