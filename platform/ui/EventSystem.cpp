/*
 * Follows each finger from press to release and calls the handler components of the UI objects
 * under it. SampleInput drives Press, Move and Release, which keep their progress in the finger's
 * PointerState between frames. Targets come from a raycast snapshot that is built on demand and
 * dropped at the start of each frame and after each handler call, since handlers may change the
 * hierarchy. A receiver is found by climbing from the hit object through its parents to the first
 * one with a live handler of the wanted kind.
 */
#include "platform/ui/EventSystem.h"

#include <exception>
#include <string>
#include <utility>

#include <glm/geometric.hpp>

#include "platform/engine/Application.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/CanvasService.h"
#include "platform/ui/Selectable.h"

namespace Platform {

EventSystem::EventSystem(Application& app)
    : m_app(app), m_input(app.Service<InputService>()), m_canvases(app.Service<CanvasService>())
{
    for (PointerState& pointer : m_pointers) {
        pointer.event.eventSystem = this;
    }
    // The finger number serves both as the pointer id and as the index into m_pointers.
    for (int32_t i = 0; i < InputService::MAX_FINGERS; ++i) {
        m_pointers[i].event.pointerId = i;
    }
}

EventSystem* EventSystem::Current()
{
    Application* app = Application::Current();
    return app != nullptr ? app->FindService<EventSystem>() : nullptr;
}

void EventSystem::SetEnabled(bool enabled)
{
    if (enabled == m_enabled) {
        return;
    }
    m_enabled = enabled;
    for (int32_t i = 0; i < InputService::MAX_FINGERS; ++i) {
        PointerState& pointer = m_pointers[i];
        // Presses and drags in progress are dropped without a pointer-up or end-drag call, and the
        // multi-click history goes too. The fresh state has lost its id and back pointer, so both
        // are set again. The selection is kept.
        pointer = PointerState{};
        pointer.event.pointerId = i;
        pointer.event.eventSystem = this;
    }
}

void EventSystem::SetDragThreshold(float pixels)
{
    // NaN fails the comparison as well and becomes 0.
    m_dragThreshold = pixels > 0.0f ? pixels : 0.0f;
}

std::vector<UiRaycastHit> EventSystem::RaycastAll(glm::vec2 screenPoint)
{
    m_snapshotValid = false;
    std::vector<UiRaycastHit> hits;
    Snapshot().RaycastAll(screenPoint, hits);
    return hits;
}

std::optional<UiRaycastHit> EventSystem::Raycast(glm::vec2 screenPoint)
{
    m_snapshotValid = false;
    return Snapshot().Raycast(screenPoint);
}

bool EventSystem::IsPointerOverUi(int32_t fingerId) const
{
    const InputService::FingerState& finger = m_input.Finger(fingerId);
    // The finger state has to be checked too, because currentTarget is left in place after a
    // release.
    return (finger.held || finger.wentUp) && static_cast<bool>(Pointer(fingerId).currentTarget);
}

const PointerEvent& EventSystem::Pointer(int32_t fingerId) const
{
    static const PointerEvent s_untouched{};
    return fingerId >= 0 && fingerId < InputService::MAX_FINGERS ? m_pointers[fingerId].event : s_untouched;
}

const UiRaycaster& EventSystem::Snapshot()
{
    // Several hit tests in one frame share a snapshot as long as no handler has run between them.
    if (!m_snapshotValid) {
        m_canvases.RootCanvases(m_rootScratch);
        m_raycaster.Build(m_rootScratch);
        m_snapshotValid = true;
    }
    return m_raycaster;
}

SceneObject* EventSystem::TargetAt(glm::vec2 screenPoint)
{
    const std::optional<UiRaycastHit> hit = Snapshot().Raycast(screenPoint);
    return hit ? hit->object : nullptr;
}

void EventSystem::SampleInput()
{
    // Handlers of the previous frame, and everything since, may have changed the hierarchy.
    m_snapshotValid = false;
    if (!m_enabled) {
        return;
    }
    for (int32_t i = 0; i < InputService::MAX_FINGERS; ++i) {
        const InputService::FingerState& finger = m_input.Finger(i);
        PointerState& pointer = m_pointers[i];
        // The three steps are separate tests in this order, so a finger that goes down and up
        // within one frame still gets its press, its last movement and its release.
        if (finger.wentDown) {
            Press(pointer, finger);
        }
        if (finger.held || finger.wentUp) {
            Move(pointer, finger);
        }
        if (finger.wentUp) {
            Release(pointer, finger);
        }
    }
}

// Returns the nearest object, starting with `start` itself, that has an active and enabled
// component implementing Handler. An object whose handlers are all switched off is passed over and
// the climb goes on. Null when nothing matches or `start` is null.
template<class Handler>
SceneObject* EventSystem::FindHandlerObject(SceneObject* start)
{
    for (SceneObject* object = start; object != nullptr; object = object->Parent()) {
        for (std::size_t i = 0; i < object->ComponentCount(); ++i) {
            Component* component = object->ComponentAt(i);
            if (dynamic_cast<Handler*>(component) != nullptr && component->IsActiveAndEnabled()) {
                return object;
            }
        }
    }
    return nullptr;
}

// Calls each live handler on this one object, without climbing. An exception is caught per
// handler, so the remaining ones still run. The result says whether handlers were found at the
// start, even if some were then skipped.
template<class Handler, class Call>
bool EventSystem::ExecuteOn(SceneObject* object, Call&& call)
{
    if (object == nullptr) {
        return false;
    }
    // Handlers may destroy components (even at once), so the list is taken first and each entry is
    // checked again before its call.
    std::vector<std::pair<Ref<Component>, Handler*>> handlers;
    for (std::size_t i = 0; i < object->ComponentCount(); ++i) {
        Component* component = object->ComponentAt(i);
        if (auto* handler = dynamic_cast<Handler*>(component); handler != nullptr && component->IsActiveAndEnabled()) {
            handlers.emplace_back(Ref<Component>(component), handler);
        }
    }
    for (auto& [component, handler] : handlers) {
        if (!component || !component->IsActiveAndEnabled()) {
            continue;
        }
        try {
            call(*handler);
        } catch (const std::exception& error) {
            m_app.ReportError(std::string("UI event handler threw: ") + error.what());
        } catch (...) {
            m_app.ReportError("UI event handler threw");
        }
        m_snapshotValid = false;
    }
    return !handlers.empty();
}

template<class Handler, class Call>
SceneObject* EventSystem::ExecuteHierarchy(SceneObject* start, Call&& call)
{
    SceneObject* object = FindHandlerObject<Handler>(start);
    ExecuteOn<Handler>(object, std::forward<Call>(call));
    return object;
}

void EventSystem::Press(PointerState& pointer, const InputService::FingerState& finger)
{
    PointerEvent& event = pointer.event;
    event.position = finger.pressPosition;
    event.pressPosition = finger.pressPosition;
    event.delta = glm::vec2(0.0f);
    event.eligibleForClick = true;
    event.dragging = false;
    event.pointerPress.Reset();
    event.rawPointerPress.Reset();
    event.pointerDrag.Reset();

    const Ref<SceneObject> target(TargetAt(finger.pressPosition));
    event.currentTarget = target;

    // Done before the pointer-down handlers run, so that a selection they make is not cleared
    // again.
    if (FindHandlerObject<Selectable>(target.Get()) != m_selected.Get()) {
        m_selected.Reset();
    }

    SceneObject* pressed = ExecuteHierarchy<PointerDownHandler>(
        target.Get(), [&event](PointerDownHandler& handler) { handler.OnPointerDown(event); });
    if (pressed == nullptr) {
        // An object that handles only clicks must still own the press, or Release would have
        // nothing to match the click against.
        pressed = FindHandlerObject<PointerClickHandler>(target.Get());
    }

    const double now = m_app.RealtimeSinceStartSeconds();
    // Counts presses, each timed against the one before: presses on one object at 5.0, 5.2 and 5.4
    // seconds count 1, 2 and 3, though the first and last are more than 0.3 apart. lastPress is
    // written by Release, so a press that was lost to a drag ends the series.
    if (pressed != nullptr && pressed == pointer.lastPress.Get() && now - event.clickTime < MULTI_CLICK_SECONDS) {
        ++event.clickCount;
    } else {
        event.clickCount = 1;
    }
    event.clickTime = now;
    event.pointerPress = pressed;
    event.rawPointerPress = target;
    event.pointerDrag = FindHandlerObject<DragHandler>(target.Get());
}

void EventSystem::Move(PointerState& pointer, const InputService::FingerState& finger)
{
    PointerEvent& event = pointer.event;
    event.position = finger.position;
    event.delta = finger.deltaPosition;
    const bool moved = finger.deltaPosition != glm::vec2(0.0f);
    // A finger that rests keeps its earlier target, even if the UI moves beneath it.
    if (moved) {
        event.currentTarget = TargetAt(finger.position);
    }
    SceneObject* drag = event.pointerDrag.Get();
    if (drag == nullptr) {
        return;
    }
    // The distance is taken from the press point, not from the last frame: with a threshold of 10,
    // a press at (100, 100) starts dragging at (106, 108), which is exactly 10 away.
    if (!event.dragging && glm::length(event.position - event.pressPosition) >= m_dragThreshold && moved) {
        event.dragging = true;
        ExecuteOn<BeginDragHandler>(drag, [&event](BeginDragHandler& handler) { handler.OnBeginDrag(event); });
        // The drag takes the press away from a different object, as when a list scrolls under a
        // pressed button. When one object handles both, it keeps the press and can still be
        // clicked on release.
        if (event.pointerPress.Get() != event.pointerDrag.Get()) {
            ExecuteOn<PointerUpHandler>(event.pointerPress.Get(),
                                        [&event](PointerUpHandler& handler) { handler.OnPointerUp(event); });
            event.eligibleForClick = false;
            event.pointerPress.Reset();
            event.rawPointerPress.Reset();
        }
    }
    if (event.dragging && moved) {
        // The drag object is read again from the event, because the calls above may have destroyed
        // it. The frame that begins a drag also sends its first drag call.
        ExecuteOn<DragHandler>(event.pointerDrag.Get(), [&event](DragHandler& handler) { handler.OnDrag(event); });
    }
}

void EventSystem::Release(PointerState& pointer, const InputService::FingerState& finger)
{
    PointerEvent& event = pointer.event;
    event.position = finger.position;
    const Ref<SceneObject> target(TargetAt(finger.position));
    event.currentTarget = target;

    const Ref<SceneObject> pressed = event.pointerPress;
    ExecuteOn<PointerUpHandler>(pressed.Get(), [&event](PointerUpHandler& handler) { handler.OnPointerUp(event); });

    SceneObject* clickHandler = FindHandlerObject<PointerClickHandler>(target.Get());
    // The object that took the press must itself be the nearest click handler under the finger.
    // Pressing one child of a button and releasing over another still clicks, as both climb to the
    // button.
    if (!finger.canceled && event.eligibleForClick && pressed && pressed.Get() == clickHandler) {
        ExecuteOn<PointerClickHandler>(pressed.Get(),
                                       [&event](PointerClickHandler& handler) { handler.OnPointerClick(event); });
    }
    if (event.dragging) {
        ExecuteOn<EndDragHandler>(event.pointerDrag.Get(),
                                  [&event](EndDragHandler& handler) { handler.OnEndDrag(event); });
    }

    // Kept for the multi-click test of the next press; it is empty when a drag took the press
    // away.
    pointer.lastPress = pressed;
    event.eligibleForClick = false;
    event.dragging = false;
    event.pointerPress.Reset();
    event.rawPointerPress.Reset();
    event.pointerDrag.Reset();
}

}
