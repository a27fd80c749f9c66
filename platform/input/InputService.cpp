/*
 * Collects touches and back presses from the host and from scripts, and turns them into per-finger
 * state once per SampleInput call. Queued input waits under the mutex until a sample takes it;
 * fingers, scripts and deferred events are used without the lock. Each sample clears the one-frame
 * flags, gathers events, applies them in order and then works out movement. The queries only read
 * the result, so their answers stay the same until the next sample or ResetInputAxes.
 */
#include "platform/input/InputService.h"

#include <algorithm>
#include <utility>

namespace Platform {

InputService::InputService(Application&) {}

bool InputService::QueueTouch(int32_t fingerId, TouchPhase phase, glm::vec2 position)
{
    if (!IsValidFinger(fingerId)) {
        return false;
    }
    std::lock_guard lock(m_queueMutex);
    m_queue.push_back(QueuedTouch{fingerId, phase, position});
    return true;
}

void InputService::QueueBack()
{
    std::lock_guard lock(m_queueMutex);
    ++m_queuedBackPresses;
}

void InputService::Play(const InputScript& script)
{
    if (script.IsEmpty()) {
        return;
    }
    // The script is copied in sorted order, which AdvanceScriptsInto relies on, and starts at
    // frame 0 with its first step next.
    m_scripts.push_back(RunningScript{script.SortedSteps(), 0, 0});
}

void InputService::SampleInput()
{
    for (int32_t i = 0; i < MAX_FINGERS; ++i) {
        FingerState& finger = m_fingers[i];
        finger.wentDown = false;
        finger.wentUp = false;
        finger.canceled = false;
        finger.deltaPosition = glm::vec2(0.0f);
        // Kept before any event is applied, as the base for this frame's movement.
        m_frameStartPositions[i] = finger.position;
    }

    // Events deferred from the previous sample stay first, then script steps, then the host's queue.
    std::vector<QueuedTouch> pending = std::move(m_sampling);
    // A moved-from vector has unspecified contents, so it is emptied before deferred events are
    // appended below.
    m_sampling.clear();
    m_backPressesWaiting += AdvanceScriptsInto(pending);
    {
        std::lock_guard lock(m_queueMutex);
        pending.insert(pending.end(), m_queue.begin(), m_queue.end());
        m_queue.clear();
        m_backPressesWaiting += std::exchange(m_queuedBackPresses, 0);
    }
    // One press is reported per sample and the rest wait: three presses queued together make the
    // back key go down on three successive samples.
    m_backDown = m_backPressesWaiting > 0;
    if (m_backDown) {
        --m_backPressesWaiting;
    }

    // A finger gets at most one press and one release per frame, press first, so that every reader
    // sees each press; a new press after a release waits for the next frame with the finger's later events.
    std::array<bool, MAX_FINGERS> deferred{};
    for (const QueuedTouch& event : pending) {
        // The id needs no check here, because QueueTouch and AdvanceScriptsInto let only valid
        // fingers through.
        FingerState& finger = m_fingers[event.fingerId];
        // With down, up, down, up queued for one finger, the first pair is applied now. The second
        // down finds wentUp set, so it and the last up move to the next sample, where wentUp has
        // been cleared.
        if (!deferred[event.fingerId] && event.phase == TouchPhase::Began && finger.wentUp) {
            deferred[event.fingerId] = true;
        }
        if (deferred[event.fingerId]) {
            m_sampling.push_back(event);
            continue;
        }
        Apply(event);
    }

    for (int32_t i = 0; i < MAX_FINGERS; ++i) {
        FingerState& finger = m_fingers[i];
        // A finger pressed this frame keeps a zero delta, since its start position belongs to an
        // earlier touch and would show up as a jump.
        if (!finger.wentDown && (finger.held || finger.wentUp)) {
            finger.deltaPosition = finger.position - m_frameStartPositions[i];
        }
    }
}

int32_t InputService::AdvanceScriptsInto(std::vector<QueuedTouch>& out)
{
    int32_t backPresses = 0;
    for (RunningScript& script : m_scripts) {
        // Steps are sorted, so the loop can stop at the first one that is not due yet. A step for
        // frame 2 is emitted by the third sample after Play.
        while (script.next < script.steps.size() && script.steps[script.next].frame <= script.frame) {
            const InputScript::Step& step = script.steps[script.next++];
            if (step.backKey) {
                ++backPresses;
            } else if (IsValidFinger(step.fingerId)) {
                out.push_back(QueuedTouch{step.fingerId, step.phase, step.position});
            }
        }
        ++script.frame;
    }
    std::erase_if(m_scripts, [](const RunningScript& script) { return script.next >= script.steps.size(); });
    return backPresses;
}

void InputService::Apply(const QueuedTouch& event)
{
    FingerState& finger = m_fingers[event.fingerId];
    switch (event.phase) {
    case TouchPhase::Began:
        // A repeated press of a held finger only moves it; wentDown and the press position stay as
        // they were.
        if (finger.held) {
            finger.position = event.position;
            return;
        }
        finger.held = true;
        finger.wentDown = true;
        finger.position = event.position;
        finger.pressPosition = event.position;
        return;
    case TouchPhase::Moved:
        if (finger.held) {
            finger.position = event.position;
        }
        return;
    case TouchPhase::Stationary:
        return;
    case TouchPhase::Ended:
    case TouchPhase::Canceled:
        // A release without a press is ignored, so wentUp is set only for a finger that was held.
        if (!finger.held) {
            return;
        }
        finger.held = false;
        finger.wentUp = true;
        finger.canceled = event.phase == TouchPhase::Canceled;
        finger.position = event.position;
        return;
    }
}

bool InputService::GetFingerDown(int32_t fingerId) const
{
    return IsValidFinger(fingerId) && m_fingers[fingerId].wentDown;
}

// False for a finger pressed and released within one sample, although GetFingerDown and
// GetFingerUp are both true then.
bool InputService::GetFinger(int32_t fingerId) const
{
    return IsValidFinger(fingerId) && m_fingers[fingerId].held;
}

bool InputService::GetFingerUp(int32_t fingerId) const
{
    return IsValidFinger(fingerId) && m_fingers[fingerId].wentUp;
}

const InputService::FingerState& InputService::Finger(int32_t fingerId) const
{
    // A reference is returned, so the answer for an invalid id must be an object that outlives the
    // call.
    static const FingerState s_untouched{};
    return IsValidFinger(fingerId) ? m_fingers[fingerId] : s_untouched;
}

glm::vec3 InputService::PointerPosition() const
{
    return glm::vec3(m_fingers[0].position, 0.0f);
}

// Fingers released this frame still count, so a reader looping over the touches gets to see their
// last phase.
int32_t InputService::TouchCount() const
{
    return static_cast<int32_t>(std::count_if(m_fingers.begin(), m_fingers.end(),
                                              [](const FingerState& finger) { return finger.held || finger.wentUp; }));
}

Touch InputService::GetTouch(int32_t index) const
{
    if (index < 0) {
        return {};
    }
    int32_t seen = 0;
    for (int32_t i = 0; i < MAX_FINGERS; ++i) {
        const FingerState& finger = m_fingers[i];
        if (!finger.held && !finger.wentUp) {
            continue;
        }
        // Idle fingers take up no index: with finger 0 idle and finger 1 held, index 0 gives
        // finger 1.
        if (seen++ != index) {
            continue;
        }
        Touch touch;
        touch.fingerId = i;
        touch.position = finger.position;
        touch.deltaPosition = finger.deltaPosition;
        // Release is tested first, so a touch that began and ended in one sample reports its end,
        // not its beginning.
        if (finger.wentUp) {
            touch.phase = finger.canceled ? TouchPhase::Canceled : TouchPhase::Ended;
        } else if (finger.wentDown) {
            touch.phase = TouchPhase::Began;
        } else if (finger.deltaPosition != glm::vec2(0.0f)) {
            touch.phase = TouchPhase::Moved;
        } else {
            touch.phase = TouchPhase::Stationary;
        }
        return touch;
    }
    return {};
}

void InputService::ResetInputAxes()
{
    // Clearing held makes later moves and releases of a finger still on the screen have no effect
    // until its next press. Positions stay, as do queued events, deferred events and running
    // scripts.
    for (FingerState& finger : m_fingers) {
        finger.held = false;
        finger.wentDown = false;
        finger.wentUp = false;
        finger.canceled = false;
        finger.deltaPosition = glm::vec2(0.0f);
    }
}

}
