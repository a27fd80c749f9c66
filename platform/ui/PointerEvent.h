#pragma once

#include <cstdint>

#include <glm/vec2.hpp>

#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"

namespace Platform {

class EventSystem;

// What the event system knows about one finger, handed to the handlers it calls. Positions in
// screen pixels. The handles test false once their objects are destroyed.
struct PointerEvent {
    int32_t pointerId = 0;          // the finger
    glm::vec2 position{0.0f};       // now
    glm::vec2 delta{0.0f};          // movement this frame
    glm::vec2 pressPosition{0.0f};  // where the press began
    Ref<SceneObject> currentTarget;     // the front-most raycast target under the finger, if any
    Ref<SceneObject> rawPointerPress;   // the target the press began on
    Ref<SceneObject> pointerPress;      // the object that handled the press (down, else click)
    Ref<SceneObject> pointerDrag;       // the object that handles dragging for this press
    bool eligibleForClick = false;      // a release over `pointerPress` would click it
    bool dragging = false;
    int32_t clickCount = 0;             // presses in quick succession on the same object, 1 for the first
    double clickTime = 0.0;             // unscaled time of the last press, seconds
    EventSystem* eventSystem = nullptr;
};

// Interfaces that components implement to receive pointer events from the event system. They are
// called on the main thread during the input phase, only on components that are active and enabled.
// A handler may destroy objects (deferred) or change the hierarchy.
class PointerDownHandler {
public:
    virtual ~PointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEvent& event) = 0;
};

// Called on the object that handled the press when its finger is released (or the press turns into
// a drag that another object handles), wherever the finger then is.
class PointerUpHandler {
public:
    virtual ~PointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEvent& event) = 0;
};

// Called when a finger is pressed and released over the same object without the press having
// become a drag of another object. A cancelled touch never clicks.
class PointerClickHandler {
public:
    virtual ~PointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEvent& event) = 0;
};

// Called once when a pressed finger has moved beyond the drag threshold.
class BeginDragHandler {
public:
    virtual ~BeginDragHandler() = default;
    virtual void OnBeginDrag(const PointerEvent& event) = 0;
};

// Marks the object that drags; called each frame the dragging finger moves.
class DragHandler {
public:
    virtual ~DragHandler() = default;
    virtual void OnDrag(const PointerEvent& event) = 0;
};

// Called once when the dragging finger is released.
class EndDragHandler {
public:
    virtual ~EndDragHandler() = default;
    virtual void OnEndDrag(const PointerEvent& event) = 0;
};

}
