#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace Platform
{
class SceneObject;
}

namespace QVCore::Stats
{

// A pop-up or screen seen on the framework canvas, as the session-length event reports it.
struct VisibleAnalyticItem
{
    std::int32_t layerValue = 0;  // sorting-layer value of the canvas it is drawn on
    std::int32_t sortOrder = 0;   // sorting order of that canvas within its layer
    std::string itemName;         // the canvas child's object name
};

// The sorting of the canvas that draws an object.
struct CanvasSorting
{
    std::int32_t layerValue = 0;
    std::int32_t sortingOrder = 0;
};

// Finds the top-most pop-up and the top-most screen among the direct children of a canvas object.
// The framework reads a child's sorting from its `Platform::Canvas` and its kind from
// `QVCore::UI::PopUpBase`; the form with readers handed in serves any other reading. Main thread
// only; keeps nothing.
class VisibleItemFinder
{
public:
    // The sorting of the canvas on the object itself or on its nearest parent that has one;
    // nullopt when none has.
    using SortingOf = std::function<std::optional<CanvasSorting>(const Platform::SceneObject& object)>;
    // Whether the object carries a pop-up.
    using IsPopUp = std::function<bool(const Platform::SceneObject& object)>;

    struct Result
    {
        std::optional<VisibleAnalyticItem> popUp;
        std::optional<VisibleAnalyticItem> screen;
    };

    // Visits the canvas's direct children from the last to the first, skipping those not active
    // in the hierarchy and those without a canvas. Per kind, a child replaces the kept one when its
    // layer value is higher, or equal with a higher order; on a tie the kept one (the later child)
    // stays. A null canvas, or one without children, finds nothing.
    static Result Find(const Platform::SceneObject* canvas, const SortingOf& sortingOf, const IsPopUp& isPopUp);
    // The same with the framework's readers, CanvasSortingOf and CarriesPopUp.
    static Result Find(const Platform::SceneObject* canvas);

    // The `Platform::Canvas` on the object or on its nearest parent that has one, enabled or not:
    // the value of its sorting layer (`Platform::SortingLayers`) and its own sorting order.
    // nullopt when there is none.
    static std::optional<CanvasSorting> CanvasSortingOf(const Platform::SceneObject& object);
    // A `QVCore::UI::PopUpBase` (any pop-up class) on the object itself.
    static bool CarriesPopUp(const Platform::SceneObject& object);
};

}
