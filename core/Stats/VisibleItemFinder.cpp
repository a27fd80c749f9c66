/*
 * Walks the direct children of a canvas and keeps the best-ranked pop-up and screen in two
 * separate slots. The one-argument Find supplies the framework's readers to the three-argument
 * form, which does the work, and KeepHigher settles each contest.
 */
#include "core/Stats/VisibleItemFinder.h"

#include "core/UI/PopUpBase.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Canvas.h"

namespace QVCore::Stats
{
namespace
{

// An empty slot takes any candidate. Layer outweighs order: layer 2 with order 0 replaces layer 1
// with order 50. The comparisons are strict, so an equal candidate changes nothing.
void KeepHigher(std::optional<VisibleAnalyticItem>& kept, VisibleAnalyticItem candidate)
{
    if (!kept || candidate.layerValue > kept->layerValue ||
        (candidate.layerValue == kept->layerValue && candidate.sortOrder > kept->sortOrder))
    {
        kept = std::move(candidate);
    }
}

}

VisibleItemFinder::Result VisibleItemFinder::Find(const Platform::SceneObject* canvas)
{
    return Find(canvas, CanvasSortingOf, CarriesPopUp);
}

std::optional<CanvasSorting> VisibleItemFinder::CanvasSortingOf(const Platform::SceneObject& object)
{
    // The canvas's own layer and order, not those it draws in (`SortingCanvas`): a nested canvas
    // that does not override sorting still reports what was set on it.
    const Platform::Canvas* canvas = object.GetComponentInParent<Platform::Canvas>(true);
    if (canvas == nullptr)
    {
        return std::nullopt;
    }
    return CanvasSorting{.layerValue = canvas->SortingLayerValue(), .sortingOrder = canvas->SortingOrder()};
}

bool VisibleItemFinder::CarriesPopUp(const Platform::SceneObject& object)
{
    return object.GetComponent<QVCore::UI::PopUpBase>() != nullptr;
}

VisibleItemFinder::Result VisibleItemFinder::Find(const Platform::SceneObject* canvas, const SortingOf& sortingOf,
                                                  const IsPopUp& isPopUp)
{
    Result result;
    // Calling an empty std::function would throw, so a missing sorting reader ends the search
    // here.
    if (canvas == nullptr || !sortingOf)
    {
        return result;
    }
    // The index is unsigned, so it is tested before it is lowered: three children give 2, 1, 0.
    for (std::size_t index = canvas->ChildCount(); index-- > 0;)
    {
        const Platform::SceneObject* child = canvas->Child(index);
        if (child == nullptr || !child->IsActiveInHierarchy())
        {
            continue;
        }
        const std::optional<CanvasSorting> sorting = sortingOf(*child);
        if (!sorting)
        {
            continue;
        }
        VisibleAnalyticItem item{.layerValue = sorting->layerValue,
                                 .sortOrder = sorting->sortingOrder,
                                 .itemName = child->Name()};
        // The slot is chosen by reference, so KeepHigher changes the result itself. Without a
        // pop-up reader every item counts as a screen.
        KeepHigher(isPopUp && isPopUp(*child) ? result.popUp : result.screen, std::move(item));
    }
    return result;
}

}
