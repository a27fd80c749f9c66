#pragma once

#include <array>
#include <cstdint>
#include <mutex>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/engine/FrameService.h"
#include "platform/input/InputScript.h"
#include "platform/input/Touch.h"

namespace Platform {

class Application;

// Per-finger touch state and the system back key for the frame, fed by the host. The host (a
// window, a scripted player or a test) queues finger events and back presses at any time; at the
// start of each frame (the input phase) the queued events, and the due steps of playing scripts,
// become that frame's state, in the order they were queued. Between samples the state does not
// change.
//
// Fingers are numbered 0 to MAX_FINGERS - 1 by the host; the finger index of the queries is that
// number. Finger 0 is the primary pointer (what a mouse's first button would be). Positions in
// screen pixels, (0, 0) at the bottom-left corner.
//
// Made through `Application::Service<InputService>()`. Threads: the `Queue...` calls may come from
// any thread; everything else is main thread only.
class InputService final : public FrameService {
public:
    static constexpr int32_t MAX_FINGERS = 10;

    // A finger's state in the current frame.
    struct FingerState {
        bool held = false;      // down at the end of the frame's events
        bool wentDown = false;  // a press began this frame
        bool wentUp = false;    // a press ended (or was cancelled) this frame
        bool canceled = false;  // the press that ended this frame was cancelled, not released
        glm::vec2 position{0.0f};       // last known position
        glm::vec2 pressPosition{0.0f};  // where the current (or just ended) press began
        glm::vec2 deltaPosition{0.0f};  // movement this frame; zero in the frame of the press
    };

    explicit InputService(Application& app);

    // Queues one finger event for the next sample. False (and ignored) for a finger outside
    // 0..MAX_FINGERS-1. A `Began` for a finger already held moves it; a move or end of a finger
    // that is not held is ignored. `Stationary` changes nothing.
    bool QueueTouch(int32_t fingerId, TouchPhase phase, glm::vec2 position);
    bool QueueDown(glm::vec2 position, int32_t fingerId = 0)
    {
        return QueueTouch(fingerId, TouchPhase::Began, position);
    }
    bool QueueMove(glm::vec2 position, int32_t fingerId = 0)
    {
        return QueueTouch(fingerId, TouchPhase::Moved, position);
    }
    bool QueueUp(glm::vec2 position, int32_t fingerId = 0) { return QueueTouch(fingerId, TouchPhase::Ended, position); }
    // Queues one press of the system back key (a phone's back button, a window's Escape key) for
    // the next sample.
    void QueueBack();

    // Plays a script from the next sample on; several scripts may play at once, each on its own
    // frame count. Their steps of a frame are applied before that frame's queued events.
    void Play(const InputScript& script);
    bool IsPlayingScript() const { return !m_scripts.empty(); }
    void StopScripts() { m_scripts.clear(); }

    // Queries for the current frame; false for a finger outside the range.
    bool GetFingerDown(int32_t fingerId) const;
    bool GetFinger(int32_t fingerId) const;
    bool GetFingerUp(int32_t fingerId) const;
    // The finger's state; a finger outside the range reads as never touched.
    const FingerState& Finger(int32_t fingerId) const;
    // The back key went down this frame. One press per frame: presses queued together are seen in
    // that many consecutive frames, so none is lost to a reader that polls once a frame.
    bool GetBackDown() const { return m_backDown; }

    // The primary pointer's last known position (finger 0), z = 0.
    glm::vec3 PointerPosition() const;
    // Fingers held this frame or released in it, in finger order.
    int32_t TouchCount() const;
    // The touch at that place of the finger-ordered list; a default touch outside 0..TouchCount()-1.
    Touch GetTouch(int32_t index) const;

    // Forgets every press: held fingers read as not held (and not released) until they are
    // lifted and pressed again; their later moves and release are ignored. The back key is not a
    // finger and is left as it is: a pop-up that blocks touches must still hear it.
    void ResetInputAxes();

    // Whether the host should show the pointer cursor; shown at start. Headless hosts only record it.
    void SetCursorVisible(bool visible) { m_cursorVisible = visible; }
    bool IsCursorVisible() const { return m_cursorVisible; }

    void SampleInput() override;

private:
    struct QueuedTouch {
        int32_t fingerId = 0;
        TouchPhase phase = TouchPhase::Began;
        glm::vec2 position{0.0f};
    };
    struct RunningScript {
        std::vector<InputScript::Step> steps;
        std::size_t next = 0;
        int32_t frame = 0;
    };

    static bool IsValidFinger(int32_t fingerId) { return fingerId >= 0 && fingerId < MAX_FINGERS; }
    void Apply(const QueuedTouch& event);
    // Appends the scripts' due finger events to `out` and returns how many back presses were due.
    int32_t AdvanceScriptsInto(std::vector<QueuedTouch>& out);

    std::array<FingerState, MAX_FINGERS> m_fingers{};
    std::array<glm::vec2, MAX_FINGERS> m_frameStartPositions{};
    bool m_cursorVisible = true;

    bool m_backDown = false;
    int32_t m_backPressesWaiting = 0;  // sampled back presses not yet given a frame

    std::mutex m_queueMutex;
    std::vector<QueuedTouch> m_queue;
    int32_t m_queuedBackPresses = 0;
    std::vector<QueuedTouch> m_sampling;  // events deferred to the next sample
    std::vector<RunningScript> m_scripts;
};

}
