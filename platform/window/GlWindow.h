#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

namespace Platform {

class Application;
class InputService;

struct WindowConfig {
    std::string title = "Window";
    int32_t width = 540;
    int32_t height = 960;
    bool hidden = false;  // screenshots need no visible window
    bool resizable = true;
};

// A desktop window with an OpenGL 3.3 core context, and the mapping of its input onto the per-finger
// input: the mouse is finger 0, touch fingers take the next free finger ids, Escape is the back key,
// P toggles the application's pause. Space and the arrow keys play finger 0 when the mouse does not
// hold it: it goes down at the throttle point (or, when an arrow comes first, the steering point)
// while any of them is held, and the arrows drag it sideways from there. Unset points leave the
// keys without effect.
// Main thread only; one window per process.
class GlWindow {
public:
    // Null, with `error` set, when no window or context can be made (no display, no OpenGL 3.3).
    static std::unique_ptr<GlWindow> Open(const WindowConfig& config, std::string& error);
    ~GlWindow();
    GlWindow(const GlWindow&) = delete;
    GlWindow& operator=(const GlWindow&) = delete;

    // Pixels of the drawable area (may differ from the window size on high-density displays).
    glm::ivec2 DrawableSize() const;
    // Handles the pending window events; false once the user closed the window. A resize updates
    // the application's screen resolution.
    bool PumpEvents(Application& app, InputService& input);
    void SwapBuffers();
    // Resizes the window as a person dragging its border would, and the application's screen
    // resolution with it (the window system's own event may come later, or not at all without one).
    void Resize(Application& app, glm::ivec2 size);
    // The pixels of the back buffer as drawn so far, RGBA8, rows top to bottom.
    std::vector<uint8_t> ReadPixels(glm::ivec2& size) const;

    // Points in screen pixels (the screen's current resolution, origin bottom-left).
    void SetThrottlePoint(std::optional<glm::vec2> point) { m_throttlePoint = point; }
    void SetSteeringPoint(std::optional<glm::vec2> point) { m_steeringPoint = point; }

private:
    struct Native;
    explicit GlWindow(std::unique_ptr<Native> native);

    glm::vec2 ToScreen(int32_t x, int32_t y) const;
    void UpdateKeyFinger(InputService& input);
    void ApplyDrawableSize(Application& app) const;

    struct KeyFinger {
        glm::vec2 anchor;   // where it went down
        glm::vec2 current;  // where it is now
    };

    std::unique_ptr<Native> m_native;
    glm::vec2 m_screenSize{1.0f};  // the screen's current resolution, read at each pump
    std::optional<glm::vec2> m_throttlePoint;
    std::optional<glm::vec2> m_steeringPoint;
    bool m_mouseDown = false;
    bool m_spaceDown = false;
    int32_t m_steerDirection = 0;                             // -1 left, 0 none, 1 right
    std::optional<KeyFinger> m_keyFinger;                     // finger 0 while the keys hold it
    std::vector<std::pair<int64_t, int32_t>> m_touchFingers;  // device finger id, finger
};

}
