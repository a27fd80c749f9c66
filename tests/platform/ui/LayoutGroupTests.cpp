#include <functional>
#include <string>
#include <vector>

#include "UiTestFixture.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/VerticalLayoutGroup.h"

namespace Platform::Testing {
namespace {

class LayoutGroupTest : public UiTest {
protected:
    LayoutGroupTest() { m_canvas = MakeCanvas("Canvas"); }

    template<class Group>
    Group* MakeGroup(glm::vec2 size)
    {
        SceneObject* panel = SceneObject::Create("Panel", &m_canvas->Owner());
        Group* group = panel->AddComponent<Group>();
        RectangleTransform::Ensure(*panel).SetSizeDelta(size);
        return group;
    }

    static RectangleTransform& AddChild(LayoutGroup& group, const std::string& name, glm::vec2 size)
    {
        SceneObject* child = SceneObject::Create(name, &group.Owner());
        RectangleTransform& rect = RectangleTransform::Ensure(*child);
        rect.SetSizeDelta(size);
        return rect;
    }

    // The child's rectangle in canvas units from the canvas centre.
    static Rect CanvasRect(RectangleTransform& rect)
    {
        const Rect pixels = rect.WorldRect();
        return Rect{pixels.x - SCREEN_WIDTH * 0.5f, pixels.y - SCREEN_HEIGHT * 0.5f, pixels.width, pixels.height};
    }

    Canvas* m_canvas = nullptr;
};

TEST_F(LayoutGroupTest, ForceExpandSharesTheRowAndFillsTheHeight)
{
    auto* group = MakeGroup<HorizontalLayoutGroup>({400.0f, 100.0f});
    group->SetPadding({10, 20, 5, 15});
    group->SetSpacing(10.0f);
    std::vector<RectangleTransform*> children;
    for (const char* name : {"A", "B", "C"}) {
        children.push_back(&AddChild(*group, name, {30.0f, 30.0f}));
    }
    Step();
    const float width = 350.0f / 3.0f;
    ExpectRect(CanvasRect(*children[0]), {-190.0f, -35.0f, width, 80.0f});
    ExpectRect(CanvasRect(*children[1]), {-190.0f + width + 10.0f, -35.0f, width, 80.0f});
    ExpectRect(CanvasRect(*children[2]), {-190.0f + 2.0f * (width + 10.0f), -35.0f, width, 80.0f});
}

TEST_F(LayoutGroupTest, WithoutSizeControlTheRowIsAlignedAndChildrenKeepTheirSizes)
{
    auto* group = MakeGroup<HorizontalLayoutGroup>({400.0f, 100.0f});
    group->SetPadding({10, 20, 5, 15});
    group->SetSpacing(10.0f);
    group->SetChildAlignment(UiAlignment::MiddleCenter);
    group->SetChildControlWidth(false);
    group->SetChildControlHeight(false);
    group->SetChildForceExpandWidth(false);
    group->SetChildForceExpandHeight(false);
    RectangleTransform& first = AddChild(*group, "A", {50.0f, 30.0f});
    RectangleTransform& second = AddChild(*group, "B", {50.0f, 30.0f});
    AddChild(*group, "C", {50.0f, 30.0f});
    Step();
    ExpectRect(CanvasRect(first), {-90.0f, -10.0f, 50.0f, 30.0f});
    ExpectRect(CanvasRect(second), {-30.0f, -10.0f, 50.0f, 30.0f});
}

TEST_F(LayoutGroupTest, LayoutElementsSetPreferredAndFlexibleSizes)
{
    auto* group = MakeGroup<HorizontalLayoutGroup>({400.0f, 100.0f});
    group->SetPadding({10, 20, 5, 15});
    group->SetSpacing(10.0f);
    group->SetChildForceExpandWidth(false);
    group->SetChildForceExpandHeight(false);
    RectangleTransform& fixed = AddChild(*group, "Fixed", {0.0f, 0.0f});
    LayoutElement* fixedElement = fixed.Owner().AddComponent<LayoutElement>();
    fixedElement->SetPreferredWidth(100.0f);
    fixedElement->SetPreferredHeight(40.0f);
    RectangleTransform& stretchy = AddChild(*group, "Stretchy", {0.0f, 0.0f});
    LayoutElement* stretchyElement = stretchy.Owner().AddComponent<LayoutElement>();
    stretchyElement->SetPreferredWidth(50.0f);
    stretchyElement->SetFlexibleWidth(1.0f);
    stretchyElement->SetFlexibleHeight(1.0f);
    RectangleTransform& ignored = AddChild(*group, "Ignored", {70.0f, 70.0f});
    ignored.Owner().AddComponent<LayoutElement>()->SetIgnoreLayout(true);
    AddChild(*group, "Hidden", {70.0f, 70.0f}).Owner().SetActive(false);
    Step();
    ExpectRect(CanvasRect(fixed), {-190.0f, 5.0f, 100.0f, 40.0f});
    ExpectRect(CanvasRect(stretchy), {-80.0f, -35.0f, 260.0f, 80.0f});
    ExpectRect(CanvasRect(ignored), {-35.0f, -35.0f, 70.0f, 70.0f});
}

TEST_F(LayoutGroupTest, ColumnsRunTopToBottomAndNestedGroupsReportTheirContent)
{
    auto* column = MakeGroup<VerticalLayoutGroup>({200.0f, 400.0f});
    column->SetSpacing(10.0f);
    column->SetChildForceExpandHeight(false);
    RectangleTransform& header = AddChild(*column, "Header", {0.0f, 0.0f});
    header.Owner().AddComponent<LayoutElement>()->SetPreferredHeight(50.0f);

    SceneObject* rowObject = SceneObject::Create("Row", &column->Owner());
    auto* row = rowObject->AddComponent<HorizontalLayoutGroup>();
    row->SetPadding({0, 0, 5, 5});
    row->SetChildForceExpandWidth(false);
    row->SetChildForceExpandHeight(false);
    RectangleTransform& icon = AddChild(*row, "Icon", {0.0f, 0.0f});
    LayoutElement* iconElement = icon.Owner().AddComponent<LayoutElement>();
    iconElement->SetPreferredWidth(40.0f);
    iconElement->SetPreferredHeight(90.0f);
    Step();

    RectangleTransform& rowRect = RectangleTransform::Ensure(*rowObject);
    ExpectRect(CanvasRect(header), {-100.0f, 150.0f, 200.0f, 50.0f});
    ExpectRect(CanvasRect(rowRect), {-100.0f, 40.0f, 200.0f, 100.0f});
    ExpectRect(CanvasRect(icon), {-100.0f, 45.0f, 40.0f, 90.0f});
    EXPECT_FLOAT_EQ(LayoutGroup::SizesOf(*rowObject, RectAxis::Horizontal).preferred, 40.0f);
}

TEST_F(LayoutGroupTest, EachFrameSeesChangesMadeSinceTheLastOne)
{
    // The canvas update relays a group from what its children hold now: each change below must
    // show in the frame after it, however often the same group was laid out before.
    auto* group = MakeGroup<HorizontalLayoutGroup>({400.0f, 100.0f});
    group->SetChildForceExpandWidth(false);
    group->SetChildForceExpandHeight(false);
    RectangleTransform& first = AddChild(*group, "First", {0.0f, 0.0f});
    // Two elements on one object: the first one that is switched on decides.
    LayoutElement* off = first.Owner().AddComponent<LayoutElement>();
    off->SetPreferredWidth(150.0f);
    off->SetEnabled(false);
    first.Owner().AddComponent<LayoutElement>()->SetPreferredWidth(60.0f);
    RectangleTransform& second = AddChild(*group, "Second", {0.0f, 0.0f});
    second.Owner().AddComponent<LayoutElement>()->SetPreferredWidth(40.0f);
    Step(3);
    ExpectRect(CanvasRect(first), {-200.0f, 50.0f, 60.0f, 0.0f});
    ExpectRect(CanvasRect(second), {-140.0f, 50.0f, 40.0f, 0.0f});

    struct Change {
        const char* what;
        std::function<void()> apply;
        Rect expectedSecond;
    };
    const Change changes[] = {
        {"an element switched on", [&] { off->SetEnabled(true); }, {-50.0f, 50.0f, 40.0f, 0.0f}},
        {"a child switched off", [&] { first.Owner().SetActive(false); }, {-200.0f, 50.0f, 40.0f, 0.0f}},
        {"a child switched back on", [&] { first.Owner().SetActive(true); }, {-50.0f, 50.0f, 40.0f, 0.0f}},
        {"a child put first", [&] { second.Owner().SetAsFirstSibling(); }, {-200.0f, 50.0f, 40.0f, 0.0f}},
        {"the group moved and resized",
         [&] {
             RectangleTransform& panel = RectangleTransform::Ensure(group->Owner());
             panel.SetAnchoredPosition({100.0f, 0.0f});
             panel.SetSizeDelta({600.0f, 100.0f});
         },
         {-200.0f, 50.0f, 40.0f, 0.0f}},
        // The canvas's centre moves from (540, 960) to (270, 480) screen pixels.
        {"the canvas resized", [&] { SetScreen(540, 960); }, {-470.0f, -430.0f, 40.0f, 0.0f}},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        change.apply();
        Step();
        ExpectRect(CanvasRect(second), change.expectedSecond);
    }
}
}
}
