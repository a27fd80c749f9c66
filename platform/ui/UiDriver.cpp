/*
 * Turns an element's name into finger input. A lookup walks the canvases, gathers the objects with
 * that name and picks the one in front; its centre is then hit tested to foretell the result, and
 * only after that is the finger fed. Canvases are updated before measuring and again before the
 * hit test. A press by name steps the application itself outside a frame; inside one it leaves a
 * script with the input service and returns at once.
 */
#include "platform/ui/UiDriver.h"

#include <algorithm>
#include <vector>

#include "platform/engine/Application.h"
#include "platform/engine/SceneObject.h"
#include "platform/input/InputScript.h"
#include "platform/input/InputService.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasService.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectangleTransform.h"

namespace Platform {

namespace {

// One object with the wanted name, along with the keys that decide how far in front it is drawn.
struct Match {
    SceneObject* object = nullptr;
    int32_t layerValue = 0;
    int32_t order = 0;
    int32_t enableIndex = 0;
    int32_t walkIndex = 0;
};

// Compares the keys from strongest to weakest, the higher value being in front: layer value 2 with
// order 0 beats layer value 1 with order 5.
bool InFrontOf(const Match& a, const Match& b)
{
    if (a.layerValue != b.layerValue) {
        return a.layerValue > b.layerValue;
    }
    if (a.order != b.order) {
        return a.order > b.order;
    }
    if (a.enableIndex != b.enableIndex) {
        return a.enableIndex > b.enableIndex;
    }
    return a.walkIndex > b.walkIndex;
}

void Collect(SceneObject& object, std::string_view name, const CanvasService& canvases, int32_t& walkIndex,
             std::vector<Match>& out)
{
    // A disabled canvas hides its whole subtree, so the walk stops here.
    if (const Canvas* nested = object.GetComponent<Canvas>(); nested != nullptr && !nested->IsEnabled()) {
        return;
    }
    // Counts every visited object, parents before children and earlier siblings first, so a later
    // index means drawn later. The count runs on across roots, which keeps indices unique.
    ++walkIndex;
    if (object.Name() == name && object.GetComponent<RectangleTransform>() != nullptr) {
        Canvas* canvas = object.GetComponentInParent<Canvas>();
        Canvas* sorting = canvas != nullptr ? canvas->SortingCanvas() : nullptr;
        Canvas* root = canvas != nullptr ? canvas->RootCanvas() : nullptr;
        // Layer and order come from the sorting canvas, the enable index from the root; a missing
        // canvas counts as 0.
        out.push_back(Match{&object, sorting != nullptr ? sorting->SortingLayerValue() : 0,
                            sorting != nullptr ? sorting->SortingOrder() : 0,
                            root != nullptr ? canvases.EnableIndex(*root) : 0, walkIndex});
    }
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        SceneObject* child = object.Child(i);
        if (child != nullptr && child->IsActiveInHierarchy()) {
            Collect(*child, name, canvases, walkIndex, out);
        }
    }
}

}

// A frame time that is zero, negative or not-a-number fails the test and becomes the default.
UiDriver::UiDriver(Application& app, double frameSeconds, int32_t fingerId)
    : m_app(app), m_frameSeconds(frameSeconds > 0.0 ? frameSeconds : DEFAULT_FRAME_SECONDS), m_fingerId(fingerId)
{
    m_app.Service<EventSystem>();
}

SceneObject* UiDriver::FindElement(std::string_view name) const
{
    const CanvasService& canvases = m_app.Service<CanvasService>();
    std::vector<Canvas*> roots;
    canvases.RootCanvases(roots);
    std::vector<Match> matches;
    int32_t walkIndex = 0;
    for (Canvas* root : roots) {
        if (root->RenderMode() != CanvasRenderMode::WorldSpace) {
            Collect(root->Owner(), name, canvases, walkIndex, matches);
        }
    }
    if (matches.empty()) {
        return nullptr;
    }
    // InFrontOf orders front before back, so the minimum is the front-most match.
    return std::min_element(matches.begin(), matches.end(), InFrontOf)->object;
}

std::optional<glm::vec2> UiDriver::ScreenCentre(std::string_view name) const
{
    m_app.Service<CanvasService>().UpdateCanvases();
    SceneObject* element = FindElement(name);
    if (element == nullptr) {
        return std::nullopt;
    }
    return RectangleTransform::Ensure(*element).WorldRect().Center();
}

SceneObject* UiDriver::TargetAt(glm::vec2 screenPoint) const
{
    m_app.Service<CanvasService>().UpdateCanvases();
    const std::optional<UiRaycastHit> hit = m_app.Service<EventSystem>().Raycast(screenPoint);
    return hit ? hit->object : nullptr;
}

UiDriver::PressResult UiDriver::Judge(SceneObject& element, glm::vec2 centre) const
{
    SceneObject* target = TargetAt(centre);
    if (target == nullptr) {
        return PressResult::Missed;
    }
    // Accepts kinship both ways, through any depth IsChildOf covers; a sibling lying on top gives
    // Covered.
    if (target == &element || target->IsChildOf(element) || element.IsChildOf(*target)) {
        return PressResult::Pressed;
    }
    return PressResult::Covered;
}

void UiDriver::Step(int32_t frames)
{
    m_app.StepFrames(frames, m_frameSeconds);
}

UiDriver::PressResult UiDriver::PressByName(std::string_view name, int32_t holdFrames)
{
    if (m_app.IsInFrame()) {
        return QueuePressByName(name, holdFrames);
    }
    const std::optional<glm::vec2> centre = ScreenCentre(name);
    if (!centre) {
        return PressResult::NotFound;
    }
    // The lookup repeats the one ScreenCentre has just made with success. Judged before the tap,
    // because the frames stepped there may move, hide or destroy the element.
    const PressResult result = Judge(*FindElement(name), *centre);
    TapAt(*centre, holdFrames);
    return result;
}

UiDriver::PressResult UiDriver::QueuePressByName(std::string_view name, int32_t holdFrames)
{
    const std::optional<glm::vec2> centre = ScreenCentre(name);
    if (!centre) {
        return PressResult::NotFound;
    }
    // Describes the layout at the time of queuing; the finger goes down later.
    const PressResult result = Judge(*FindElement(name), *centre);
    m_app.Service<InputService>().Play(InputScript().Tap(0, *centre, holdFrames, m_fingerId));
    return result;
}

void UiDriver::TapAt(glm::vec2 screenPoint, int32_t holdFrames)
{
    InputService& input = m_app.Service<InputService>();
    input.QueueDown(screenPoint, m_fingerId);
    // The down needs a frame of its own before the up is queued. A hold of 0 or 1 steps 1 + 1
    // frames in all, a hold of 3 steps 3 + 1.
    Step(std::max(holdFrames, 1));
    input.QueueUp(screenPoint, m_fingerId);
    Step(1);
}

void UiDriver::DragBetween(glm::vec2 from, glm::vec2 to, int32_t frames)
{
    m_app.Service<InputService>().Play(InputScript().Drag(0, from, to, frames, m_fingerId));
    // Steps one frame beyond the drag so that the release is played too: 10 frames step 11, and 0
    // steps 2.
    Step(std::max(frames, 1) + 1);
}

}
