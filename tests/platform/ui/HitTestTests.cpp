#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "UiTestFixture.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/SortingLayers.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/TouchTarget.h"

namespace Platform::Testing {
namespace {

class HitTest : public UiTest {};

std::vector<std::string> Names(const std::vector<UiRaycastHit>& hits)
{
    std::vector<std::string> names;
    for (const UiRaycastHit& hit : hits) {
        names.push_back(hit.object->Name());
    }
    return names;
}

TEST_F(HitTest, LaterSiblingsAndChildrenAreInFront)
{
    Canvas* canvas = MakeCanvas("Canvas");
    Image* back = MakeElement("Back", canvas->Owner(), {0.0f, 0.0f}, {400.0f, 400.0f});
    MakeElement<TextLabel>("Label", back->Owner(), {0.0f, 0.0f}, {100.0f, 100.0f});
    MakeElement("Front", canvas->Owner(), {150.0f, 0.0f}, {200.0f, 200.0f});

    EXPECT_EQ(Names(Events().RaycastAll(ScreenPoint({0.0f, 0.0f}))), (std::vector<std::string>{"Label", "Back"}));
    EXPECT_EQ(Names(Events().RaycastAll(ScreenPoint({120.0f, 0.0f}))), (std::vector<std::string>{"Front", "Back"}));
    EXPECT_TRUE(Events().RaycastAll(ScreenPoint({300.0f, 300.0f})).empty());
}

TEST_F(HitTest, RectangleEdgesBelongToOneSideOnly)
{
    Canvas* canvas = MakeCanvas("Canvas");
    MakeElement("Left", canvas->Owner(), {-50.0f, 0.0f}, {100.0f, 100.0f});
    MakeElement("Right", canvas->Owner(), {50.0f, 0.0f}, {100.0f, 100.0f});
    EXPECT_EQ(Names(Events().RaycastAll(ScreenPoint({0.0f, 0.0f}))), (std::vector<std::string>{"Right"}));
    EXPECT_EQ(FrontAt(ScreenPoint({-100.0f, -50.0f}))->Name(), "Left");
    EXPECT_EQ(FrontAt(ScreenPoint({100.0f, 0.0f})), nullptr);
}

TEST_F(HitTest, CanvasSortingDecidesBeforeHierarchy)
{
    App().Service<SortingLayers>().Add("Popups");
    Canvas* popups = MakeCanvas("Popups", -5);
    ASSERT_TRUE(popups->SetSortingLayerName("Popups"));
    Canvas* high = MakeCanvas("High", 10);
    Canvas* low = MakeCanvas("Low", 0);
    Canvas* tie = MakeCanvas("Tie", 0);
    MakeElement("InPopups", popups->Owner(), {0.0f, 0.0f}, {100.0f, 100.0f});
    MakeElement("InHigh", high->Owner(), {0.0f, 0.0f}, {100.0f, 100.0f});
    MakeElement("InLow", low->Owner(), {0.0f, 0.0f}, {100.0f, 100.0f});
    MakeElement("InTie", tie->Owner(), {0.0f, 0.0f}, {100.0f, 100.0f});

    const std::vector<UiRaycastHit> hits = Events().RaycastAll(ScreenPoint({0.0f, 0.0f}));
    EXPECT_EQ(Names(hits), (std::vector<std::string>{"InPopups", "InHigh", "InTie", "InLow"}));
    EXPECT_EQ(hits[0].sortingLayerValue, 1);
    EXPECT_EQ(hits[0].sortingOrder, -5);
    EXPECT_EQ(popups->SortingLayerValue(), 1);
    EXPECT_EQ(popups->SortingLayerName(), "Popups");
}

TEST_F(HitTest, NestedCanvasSortsOnItsOwnOnlyWhenOverriding)
{
    Canvas* root = MakeCanvas("Root");
    Canvas* nested = MakeElement<Canvas>("Nested", root->Owner(), {0.0f, 0.0f}, {400.0f, 400.0f});
    MakeElement("InNested", nested->Owner(), {0.0f, 0.0f}, {100.0f, 100.0f});
    MakeElement("Sibling", root->Owner(), {0.0f, 0.0f}, {100.0f, 100.0f});
    nested->SetSortingOrder(5);
    EXPECT_EQ(FrontAt(ScreenPoint({0.0f, 0.0f}))->Name(), "Sibling");

    nested->SetOverrideSorting(true);
    EXPECT_EQ(FrontAt(ScreenPoint({0.0f, 0.0f}))->Name(), "InNested");

    nested->SetEnabled(false);
    EXPECT_EQ(Names(Events().RaycastAll(ScreenPoint({0.0f, 0.0f}))), (std::vector<std::string>{"Sibling"}));
}

TEST_F(HitTest, CanvasGroupsStopRaycastsBelowThemUnlessIgnored)
{
    Canvas* canvas = MakeCanvas("Canvas");
    Image* back = MakeElement("Back", canvas->Owner(), {0.0f, 0.0f}, {400.0f, 400.0f});
    SceneObject* panel = SceneObject::Create("Panel", &canvas->Owner());
    RectangleTransform::Ensure(*panel).SetSizeDelta({400.0f, 400.0f});
    CanvasGroup* group = panel->AddComponent<CanvasGroup>();
    Image* cover = MakeElement("Cover", *panel, {0.0f, 0.0f}, {400.0f, 400.0f});
    Image* inner = MakeElement("Inner", cover->Owner(), {100.0f, 0.0f}, {100.0f, 100.0f});
    const glm::vec2 onInner = ScreenPoint({100.0f, 0.0f});
    ASSERT_EQ(FrontAt(onInner)->Name(), "Inner");

    group->SetBlocksRaycasts(false);
    EXPECT_EQ(FrontAt(onInner), &back->Owner());

    CanvasGroup* own = inner->Owner().AddComponent<CanvasGroup>();
    own->SetIgnoreParentGroups(true);
    EXPECT_EQ(FrontAt(onInner), &inner->Owner());
    EXPECT_EQ(FrontAt(ScreenPoint({-100.0f, 0.0f})), &back->Owner());

    group->SetEnabled(false);
    EXPECT_EQ(FrontAt(ScreenPoint({-100.0f, 0.0f})), &cover->Owner());
}

TEST_F(HitTest, TargetsTakeTouchesOnlyWhenActiveEnabledAndMarked)
{
    Canvas* canvas = MakeCanvas("Canvas");
    MakeElement("Back", canvas->Owner(), {0.0f, 0.0f}, {400.0f, 400.0f});
    Image* front = MakeElement("Front", canvas->Owner(), {0.0f, 0.0f}, {100.0f, 100.0f});
    const glm::vec2 point = ScreenPoint({0.0f, 0.0f});

    front->SetRaycastTarget(false);
    EXPECT_EQ(FrontAt(point)->Name(), "Back");
    front->SetRaycastTarget(true);
    front->SetEnabled(false);
    EXPECT_EQ(FrontAt(point)->Name(), "Back");
    front->SetEnabled(true);
    front->Owner().SetActive(false);
    EXPECT_EQ(FrontAt(point)->Name(), "Back");
    front->Owner().SetActive(true);
    EXPECT_EQ(FrontAt(point)->Name(), "Front");

    canvas->SetEnabled(false);
    EXPECT_EQ(FrontAt(point), nullptr);
    canvas->SetEnabled(true);
    canvas->SetRenderMode(CanvasRenderMode::WorldSpace);
    EXPECT_EQ(FrontAt(point), nullptr);
}

TEST_F(HitTest, RectMasksClipTheTargetsBelowThem)
{
    Canvas* canvas = MakeCanvas("Canvas");
    SceneObject* viewport = SceneObject::Create("Viewport", &canvas->Owner());
    RectangleTransform::Ensure(*viewport).SetSizeDelta({200.0f, 200.0f});
    viewport->AddComponent<RectMask>();
    MakeElement("Content", *viewport, {0.0f, 150.0f}, {200.0f, 500.0f});

    EXPECT_EQ(FrontAt(ScreenPoint({0.0f, 50.0f}))->Name(), "Content");
    EXPECT_EQ(FrontAt(ScreenPoint({0.0f, 250.0f})), nullptr);
}

TEST_F(HitTest, TouchTargetDrawsNothingAndStillTakesTouches)
{
    Canvas* canvas = MakeCanvas("Canvas");
    MakeElement("Back", canvas->Owner(), {0.0f, 0.0f}, {400.0f, 400.0f});
    TouchTarget* target = MakeElement<TouchTarget>("Catcher", canvas->Owner(), {0.0f, 0.0f}, {400.0f, 400.0f});
    EXPECT_FALSE(target->IsVerticesDirty());
    target->SetColour(Colours::BLACK);
    EXPECT_FALSE(target->IsVerticesDirty());
    EXPECT_FALSE(target->IsMaterialDirty());

    Step();
    EXPECT_TRUE(target->Mesh().vertices.empty());
    EXPECT_EQ(FrontAt(ScreenPoint({0.0f, 0.0f})), &target->Owner());
}

TEST_F(HitTest, RotatedAndScaledTargetsAreHitWhereTheyAreDrawn)
{
    Canvas* canvas = MakeCanvas("Canvas");
    SceneObject* holder = SceneObject::Create("Holder", &canvas->Owner());
    RectangleTransform::Ensure(*holder);
    holder->GetTransform().SetLocalRotation(glm::angleAxis(glm::radians(45.0f), glm::vec3(0.0f, 0.0f, 1.0f)));
    Image* diamond = MakeElement("Diamond", *holder, {0.0f, 0.0f}, {100.0f, 100.0f});
    diamond->Owner().GetTransform().SetLocalScale({2.0f, 2.0f, 1.0f});

    EXPECT_EQ(FrontAt(ScreenPoint({0.0f, 130.0f})), &diamond->Owner()) << "a corner of the turned square";
    EXPECT_EQ(FrontAt(ScreenPoint({90.0f, 90.0f})), nullptr) << "inside the unturned square, outside the turned one";

    holder->GetTransform().SetLocalScale({0.0f, 1.0f, 1.0f});
    EXPECT_EQ(FrontAt(ScreenPoint({0.0f, 0.0f})), nullptr);
}

TEST_F(HitTest, SortingLayerValuesFollowTheirPlaceInTheList)
{
    SortingLayers& layers = App().Service<SortingLayers>();
    const int32_t background = layers.Add("Background");
    const int32_t overlay = layers.Add("Overlay");
    EXPECT_EQ(layers.Add("Overlay"), overlay);
    EXPECT_EQ(layers.Add(""), -1);
    EXPECT_EQ(layers.Insert(0, "Background"), background);
    EXPECT_EQ(SortingLayers::GetLayerValueFromId(background), 0);
    EXPECT_EQ(SortingLayers::GetLayerValueFromName(SortingLayers::DEFAULT_NAME), 1);
    EXPECT_EQ(SortingLayers::GetLayerValueFromName("Overlay"), 2);
    EXPECT_EQ(SortingLayers::GetLayerValueFromId(999), 0);
    EXPECT_EQ(SortingLayers::IdToName(999), "");

    Canvas* under = MakeCanvas("Under", 100);
    under->SetSortingLayerId(background);
    Canvas* plain = MakeCanvas("Plain", -100);
    EXPECT_FALSE(plain->SetSortingLayerName("Missing"));
    EXPECT_EQ(plain->SortingLayerId(), SortingLayers::DEFAULT_ID);
    MakeElement("InUnder", under->Owner(), {0.0f, 0.0f}, {100.0f, 100.0f});
    MakeElement("InPlain", plain->Owner(), {0.0f, 0.0f}, {100.0f, 100.0f});
    EXPECT_EQ(FrontAt(ScreenPoint({0.0f, 0.0f}))->Name(), "InPlain");
}

TEST_F(HitTest, ScaledCanvasMapsScreenPixelsToCanvasUnits)
{
    SetScreen(540, 960);
    Canvas* canvas = MakeCanvas("Canvas");
    CanvasScaler* scaler = canvas->Owner().AddComponent<CanvasScaler>();
    scaler->SetScaleMode(CanvasScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({1080.0f, 1920.0f});
    Image* button = MakeElement("Button", canvas->Owner(), {200.0f, 400.0f}, {100.0f, 100.0f});
    button->GetRectangleTransform().SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});

    EXPECT_EQ(FrontAt({100.0f, 200.0f}), &button->Owner());
    EXPECT_EQ(FrontAt({124.0f, 224.0f}), &button->Owner());
    EXPECT_EQ(FrontAt({126.0f, 200.0f}), nullptr);
}

}
}
