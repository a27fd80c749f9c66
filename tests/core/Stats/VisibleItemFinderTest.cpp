/*
 * Checks how the topmost pop-up and the topmost screen are picked from the direct children of a
 * canvas. The finder is given two callbacks, one returning a child's sorting and one telling
 * pop-ups from screens, so plain marker components can take the place of the real UI. Children are
 * created in sibling order, and that order decides ties.
 */
#include "core/Stats/VisibleItemFinder.h"

#include "platform/engine/Application.h"
#include "platform/engine/Component.h"
#include "platform/engine/SceneObject.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

namespace
{

using QVCore::Stats::CanvasSorting;
using QVCore::Stats::VisibleItemFinder;

// Stand-ins for the UI's canvas and pop-up components.
class TestCanvas : public Platform::Component
{
public:
    TestCanvas(std::int32_t layerValue, std::int32_t sortingOrder) : m_sorting{layerValue, sortingOrder} {}
    CanvasSorting m_sorting;
};

class TestPopUp : public Platform::Component
{
};

// The search starts at the object and goes up through its parents, so a child without its own
// canvas takes the sorting of the one above it. The result is empty when there is none on the way.
std::optional<CanvasSorting> SortingOf(const Platform::SceneObject& object)
{
    const TestCanvas* canvas = object.GetComponentInParent<TestCanvas>(true);
    return canvas != nullptr ? std::optional<CanvasSorting>(canvas->m_sorting) : std::nullopt;
}

// Looks at the object alone, so a pop-up nested deeper does not turn its parent into one.
bool IsPopUp(const Platform::SceneObject& object)
{
    return object.GetComponent<TestPopUp>() != nullptr;
}

class VisibleItemFinderTest : public ::testing::Test
{
protected:
    Platform::SceneObject* Child(const char* name, std::optional<CanvasSorting> sorting, bool popUp)
    {
        Platform::SceneObject* child = Platform::SceneObject::Create(name, m_canvas);
        if (sorting)
        {
            child->AddComponent<TestCanvas>(sorting->layerValue, sorting->sortingOrder);
        }
        if (popUp)
        {
            child->AddComponent<TestPopUp>();
        }
        return child;
    }

    VisibleItemFinder::Result Find() const { return VisibleItemFinder::Find(m_canvas, SortingOf, IsPopUp); }

    // Declared before the canvas object so that the application exists by the time that object is
    // created.
    TestSupport::TestApp m_app;
    Platform::SceneObject* m_canvas = Platform::SceneObject::Create("Canvas");
};

TEST_F(VisibleItemFinderTest, PopUpAboveAScreenInTheSameLayerNamesBoth)
{
    m_canvas->AddComponent<TestCanvas>(0, 0);
    Child("StartScreen", std::nullopt, false);
    Child("SettingsPopUp", CanvasSorting{0, 10}, true);

    const VisibleItemFinder::Result result = Find();
    ASSERT_TRUE(result.popUp.has_value());
    ASSERT_TRUE(result.screen.has_value());
    EXPECT_EQ(result.popUp->itemName, "SettingsPopUp");
    EXPECT_EQ(result.popUp->sortOrder, 10);
    EXPECT_EQ(result.screen->itemName, "StartScreen");
    // The screen has no canvas of its own, so this 0 comes from the one added to the parent.
    EXPECT_EQ(result.screen->sortOrder, 0);
}

TEST_F(VisibleItemFinderTest, HigherLayerBeatsHigherOrderAndTiesGoToTheLaterChild)
{
    struct Case
    {
        const char* name;
        CanvasSorting first;
        CanvasSorting second;
        const char* expected;
    };
    // The layer is compared first: {2, 0} beats {1, 50} although its order is lower. The order
    // counts only within a layer, and for two equal pairs the later child, B, wins.
    const Case cases[] = {
        {"higher layer first", {2, 0}, {1, 50}, "A"},
        {"higher layer second", {1, 50}, {2, 0}, "B"},
        {"same layer, higher order first", {1, 7}, {1, 3}, "A"},
        {"same layer and order", {1, 3}, {1, 3}, "B"},
    };
    for (const Case& c : cases)
    {
        // Each case gets its own canvas, so children of earlier cases cannot compete.
        Platform::SceneObject* canvas = Platform::SceneObject::Create("Canvas");
        Platform::SceneObject::Create("A", canvas)->AddComponent<TestCanvas>(c.first.layerValue, c.first.sortingOrder);
        Platform::SceneObject::Create("B", canvas)->AddComponent<TestCanvas>(c.second.layerValue, c.second.sortingOrder);

        const VisibleItemFinder::Result result = VisibleItemFinder::Find(canvas, SortingOf, IsPopUp);
        ASSERT_TRUE(result.screen.has_value()) << c.name;
        EXPECT_EQ(result.screen->itemName, c.expected) << c.name;
        EXPECT_FALSE(result.popUp.has_value()) << c.name;
    }
}

TEST_F(VisibleItemFinderTest, InactiveChildrenAndChildrenWithoutACanvasAreSkipped)
{
    // Has the highest sorting here, so it would be named if inactive children were considered.
    Child("HiddenPopUp", CanvasSorting{5, 5}, true)->SetActive(false);
    // Unlike the first test, the parent has no canvas component here, so there is no sorting to
    // inherit and the child drops out.
    Child("Uncanvassed", std::nullopt, false);
    Child("Screen", CanvasSorting{0, 0}, false);

    const VisibleItemFinder::Result result = Find();
    EXPECT_FALSE(result.popUp.has_value());
    ASSERT_TRUE(result.screen.has_value());
    EXPECT_EQ(result.screen->itemName, "Screen");
}

TEST_F(VisibleItemFinderTest, OnlyDirectChildrenCount)
{
    Platform::SceneObject* screen = Child("Screen", CanvasSorting{0, 0}, false);
    // The pop-up sits one level too deep: it is not reported itself, and its parent still counts
    // as a screen.
    Platform::SceneObject::Create("NestedPopUp", screen)->AddComponent<TestPopUp>();

    const VisibleItemFinder::Result result = Find();
    EXPECT_FALSE(result.popUp.has_value());
    EXPECT_TRUE(result.screen.has_value());
}

TEST_F(VisibleItemFinderTest, NoCanvasOrNoChildrenFindsNothing)
{
    const VisibleItemFinder::Result none = VisibleItemFinder::Find(nullptr, SortingOf, IsPopUp);
    EXPECT_FALSE(none.popUp || none.screen);
    const VisibleItemFinder::Result empty = Find();
    EXPECT_FALSE(empty.popUp || empty.screen);
}

}
