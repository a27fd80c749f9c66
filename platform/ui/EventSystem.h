#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/engine/FrameService.h"
#include "platform/engine/Ref.h"
#include "platform/input/InputService.h"
#include "platform/ui/PointerEvent.h"
#include "platform/ui/UiRaycaster.h"

namespace Platform {

class Application;
class CanvasService;
class SceneObject;

// Turns each frame's fingers into pointer events on UI elements. In the input phase, right after
// the input service has sampled the frame, for each finger in finger order:
// - a press hit-tests the screen-space canvases (see UiRaycaster) and takes the front-most target;
//   unless the press lands on the selected control, the selection is cleared; pointer-down goes to
//   the first object from the target up to the root with a down handler (all its handlers), and that
//   object (else the first with a click handler) handles the press;
// - while held, a finger that moves beyond the drag threshold begins a drag on the first object
//   from the pressed target up with a drag handler (if another object handled the press, that one
//   gets pointer-up and cannot be clicked), then drags on each move;
// - a release sends pointer-up to the object that handled the press, a click when the release is
//   over that same object (its first click handler from the target under the finger up), and ends
//   a drag. A cancelled touch does not click.
// Exceptions from handlers are reported to the application and do not stop the frame.
//
// Made through `Application::Service<EventSystem>()` (enabling a canvas makes it). Main thread only.
class EventSystem final : public FrameService {
public:
    static constexpr float DEFAULT_DRAG_THRESHOLD = 10.0f;  // pixels
    static constexpr double MULTI_CLICK_SECONDS = 0.3;     // unscaled, between presses on one object

    explicit EventSystem(Application& app);

    // The current application's event system if one has been made; null otherwise.
    static EventSystem* Current();

    // While disabled, fingers reach no UI element; presses in progress are forgotten.
    bool IsEnabled() const { return m_enabled; }
    void SetEnabled(bool enabled);

    // The selected control's object, or null (also once it is destroyed).
    SceneObject* CurrentSelectedObject() const { return m_selected.Get(); }
    void SetSelectedObject(SceneObject* object) { m_selected = object; }

    float DragThreshold() const { return m_dragThreshold; }
    // Negative values are taken as 0 (any movement drags).
    void SetDragThreshold(float pixels);

    // Hit tests now, against a fresh snapshot (see UiRaycaster).
    std::vector<UiRaycastHit> RaycastAll(glm::vec2 screenPoint);
    std::optional<UiRaycastHit> Raycast(glm::vec2 screenPoint);

    // The finger is down (or was released this frame) over a raycast target.
    bool IsPointerOverUi(int32_t fingerId = 0) const;
    // The finger's pointer state; a finger outside the input range reads as untouched.
    const PointerEvent& Pointer(int32_t fingerId) const;

    void SampleInput() override;

private:
    struct PointerState {
        PointerEvent event;
        Ref<SceneObject> lastPress;
    };

    const UiRaycaster& Snapshot();
    SceneObject* TargetAt(glm::vec2 screenPoint);
    void Press(PointerState& pointer, const InputService::FingerState& finger);
    void Move(PointerState& pointer, const InputService::FingerState& finger);
    void Release(PointerState& pointer, const InputService::FingerState& finger);

    template<class Handler>
    static SceneObject* FindHandlerObject(SceneObject* start);
    template<class Handler, class Call>
    bool ExecuteOn(SceneObject* object, Call&& call);
    template<class Handler, class Call>
    SceneObject* ExecuteHierarchy(SceneObject* start, Call&& call);

    Application& m_app;
    InputService& m_input;
    CanvasService& m_canvases;
    bool m_enabled = true;
    float m_dragThreshold = DEFAULT_DRAG_THRESHOLD;
    Ref<SceneObject> m_selected;
    std::array<PointerState, InputService::MAX_FINGERS> m_pointers{};

    UiRaycaster m_raycaster;
    bool m_snapshotValid = false;
    std::vector<Canvas*> m_rootScratch;
};

}
