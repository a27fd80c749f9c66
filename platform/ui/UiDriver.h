#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include <glm/vec2.hpp>

namespace Platform {

class Application;
class SceneObject;

// Presses UI elements by their object names the way a finger would, for scripts, scripted hosts
// and tests: it finds the element, takes the centre of its rectangle on the screen and feeds a
// finger down and, frames later, up through the input service, so that everything the press does
// runs through the event system. Elements are looked for under the enabled screen-space root
// canvases, among objects active in the hierarchy; when several share the name, the one drawn in
// front is taken. Positions in screen pixels. Main thread only.
class UiDriver {
public:
    static constexpr double DEFAULT_FRAME_SECONDS = 1.0 / 60.0;

    enum class PressResult {
        Pressed,   // the front-most target at the element's centre is the element, inside it, or
                   // a target it lies in (a label inside a button)
        Covered,   // something else was in front at the centre; the finger pressed there anyway
        Missed,    // no raycast target at the centre; the finger pressed there anyway
        NotFound,  // no such element; nothing was fed
    };

    explicit UiDriver(Application& app, double frameSeconds = DEFAULT_FRAME_SECONDS, int32_t fingerId = 0);

    SceneObject* FindElement(std::string_view name) const;
    // The centre of the element's rectangle on the screen, after a UI update; none when not found.
    std::optional<glm::vec2> ScreenCentre(std::string_view name) const;
    // The front-most raycast target at the point, after a UI update; null for none.
    SceneObject* TargetAt(glm::vec2 screenPoint) const;

    // Outside a frame: one frame with the finger going down, `holdFrames - 1` frames held (at least
    // one frame is always stepped between down and up) and one frame with it going up, each stepped
    // with the driver's frame time. Inside a frame (from a routine or a hook) it cannot step, so it
    // queues the same press as `QueuePressByName` does.
    PressResult PressByName(std::string_view name, int32_t holdFrames = 1);
    // Queues the press as an input script: down at the next input sample, up `holdFrames` samples
    // later. Usable from anywhere on the main thread.
    PressResult QueuePressByName(std::string_view name, int32_t holdFrames = 1);

    // Outside a frame: a press and release at a point, as above.
    void TapAt(glm::vec2 screenPoint, int32_t holdFrames = 1);
    // Outside a frame: down at `from`, moving in a straight line over `frames` frames, up at `to`.
    void DragBetween(glm::vec2 from, glm::vec2 to, int32_t frames);

private:
    PressResult Judge(SceneObject& element, glm::vec2 centre) const;
    void Step(int32_t frames);

    Application& m_app;
    double m_frameSeconds;
    int32_t m_fingerId;
};

}
