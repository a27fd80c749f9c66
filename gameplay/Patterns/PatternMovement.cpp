/*
 * Runs one timed change of a transform. `Start` sets up the run state from the designer settings,
 * `OnFrame` advances the timer and passes a time ratio to `Apply`, and `Apply` writes the result
 * for the movement's type. When no loops are left, the movement goes inactive and passes its
 * overshoot to the callback, which may start another movement or this same one. The file-wide step
 * depth tells `Start` whether it was called from inside such a step.
 */
#include "gameplay/Patterns/PatternMovement.h"

#include <algorithm>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "gameplay/Patterns/Pattern.h"
#include "gameplay/Spline/Spline.h"
#include "gameplay/Spline/SplinePlacer.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"

namespace QVGameplay
{

namespace
{

// Set while a movement runs its step, so that a movement started by its callback knows it.
int s_stepDepth = 0;

// Raises the step depth for the lifetime of the scope, so that each return path of `OnFrame`
// lowers it again. A count, not a flag, keeps nested scopes correct.
struct StepScope
{
    StepScope() { ++s_stepDepth; }
    ~StepScope() { --s_stepDepth; }
    StepScope(const StepScope&) = delete;
    StepScope& operator=(const StepScope&) = delete;
};

}

// Passing null clears the target, after which `MovementTransform` falls back to this object's own
// transform.
void PatternMovement::SetMovementTarget(Platform::Transform* transform)
{
    m_MovementTransform = transform != nullptr ? &transform->Owner() : nullptr;
}

Platform::Transform& PatternMovement::MovementTransform() const
{
    Platform::SceneObject* target = m_MovementTransform.Get();
    return target != nullptr ? target->GetTransform() : GetTransform();
}

void PatternMovement::HandOverToPattern()
{
    m_loops = 0;
    m_playAtStart = false;
    m_timeOffset = 0.0f;
    m_pingpong = false;
}

void PatternMovement::OnStart()
{
    // The hand-over is done here as well as in `Pattern::Gather`, so whichever component starts
    // first, the movement does not start by itself beside a pattern. A run the pattern has already
    // begun is left alone, as only settings are cleared.
    if (GetComponent<Pattern>() != nullptr)
    {
        HandOverToPattern();
    }
    if (m_playAtStart)
    {
        Play({}, m_timeOffset, 1.0f);
    }
}

void PatternMovement::Play(Callback callback, float timeOffset, float speedMultiplier)
{
    Start(std::move(callback), timeOffset, speedMultiplier, false);
}

void PatternMovement::PlayBackwards(Callback callback, float timeOffset, float speedMultiplier)
{
    Start(std::move(callback), timeOffset, speedMultiplier, true);
}

void PatternMovement::Start(Callback callback, float timeOffset, float speedMultiplier, bool backwards)
{
    m_active = true;
    m_timer = m_initialTime + timeOffset;
    // The two reversals cancel out: a movement set to reversed and played backwards runs from its
    // initial value to its end.
    m_internalReversed = backwards ? !m_reversed : m_reversed;
    m_currentLoops = m_loops;
    m_callback = std::move(callback);
    m_speedMultiplier = speedMultiplier;
    // `OnFrame` skips the frame number stored here. Without it, a movement whose turn comes later
    // in the same frame would add that frame's time on top of the overshoot it was given. Starts
    // from outside a step store -1 and do not wait.
    m_waitFrame = s_stepDepth > 0 ? Platform::Time::FrameCount() : -1;
}

void PatternMovement::Stop(bool reset)
{
    m_active = false;
    m_timer = m_initialTime;
    m_internalReversed = m_reversed;
    m_currentLoops = m_loops;
    if (!reset)
    {
        return;
    }
    Platform::Transform& transform = MovementTransform();
    switch (m_type)
    {
    case TYPE::ROTATION:
        transform.SetLocalEulerAngles(m_initial);
        break;
    case TYPE::SCALE:
        transform.SetLocalScale(m_initial);
        break;
    case TYPE::POSITION:
        transform.SetLocalPosition(m_initial);
        break;
    case TYPE::SPLINE:
        transform.SetLocalPosition(GetSplinePoint(0.0f));
        break;
    case TYPE::DELAY:
        break;
    }
}

glm::vec3 PatternMovement::GetValue(float ratio) const
{
    // A curve that overshoots is cut to the range between the two values. The spline case in
    // `Apply` evaluates the curve itself and does not clamp.
    const float factor = std::clamp(m_curve.Evaluate(ratio), 0.0f, 1.0f);
    return m_internalReversed ? glm::mix(m_end, m_initial, factor) : glm::mix(m_initial, m_end, factor);
}

glm::vec3 PatternMovement::GetSplineDirection(float t) const
{
    const Spline* spline = m_spline.Get();
    if (spline == nullptr)
    {
        return glm::vec3(0.0f);
    }
    const glm::vec3 velocity = spline->GetVelocity(t);
    const float length = glm::length(velocity);
    // A zero velocity has no direction; dividing by its length would give invalid numbers, so a
    // zero vector is returned and `SplineRotation` then keeps the current facing.
    return length > 0.0f ? velocity / length : glm::vec3(0.0f);
}

glm::vec3 PatternMovement::GetSplinePoint(float t) const
{
    const Spline* spline = m_spline.Get();
    return spline != nullptr ? spline->GetPoint(t) : glm::vec3(0.0f);
}

int PatternMovement::GetSplineCount() const
{
    const Spline* spline = m_spline.Get();
    return spline != nullptr ? spline->CurveCount() : 0;
}

void PatternMovement::SplineRotation(float distanceAlongSpline)
{
    Platform::Transform& transform = MovementTransform();
    const glm::vec3 up = DirectionFromTransform(transform, static_cast<std::int32_t>(m_rotationDirectionVector));
    const glm::vec3 direction = GetSplineDirection(distanceAlongSpline);
    if (direction != glm::vec3(0.0f))
    {
        transform.LookAt(transform.Position() + direction, up);
    }
}

void PatternMovement::Apply(float ratio)
{
    Platform::Transform& transform = MovementTransform();
    switch (m_type)
    {
    case TYPE::DELAY:
        break;
    case TYPE::ROTATION:
        transform.SetLocalEulerAngles(GetValue(ratio));
        break;
    case TYPE::SCALE:
        transform.SetLocalScale(GetValue(ratio));
        break;
    case TYPE::POSITION:
    {
        glm::vec3 value = GetValue(ratio);
        if (const Platform::Transform* parent = transform.Parent())
        {
            const glm::vec3 scale = parent->LossyScale();
            // A flattened parent axis has no inverse; that axis is then left as given.
            value =
                glm::vec3(scale.x != 0.0f ? value.x / scale.x : value.x, scale.y != 0.0f ? value.y / scale.y : value.y,
                          scale.z != 0.0f ? value.z / scale.z : value.z);
        }
        transform.SetLocalPosition(value);
        break;
    }
    case TYPE::SPLINE:
    {
        // Reversal mirrors the time before the curve is read: at ratio 0.25 a reversed run
        // evaluates the curve at 0.75.
        const float d = m_curve.Evaluate(m_internalReversed ? 1.0f - ratio : ratio);
        transform.SetLocalPosition(GetSplinePoint(d));
        if (m_orientateToSplineDirection)
        {
            SplineRotation(d);
        }
        break;
    }
    }
}

void PatternMovement::OnFrame()
{
    if (!m_active || m_waitFrame == Platform::Time::FrameCount())
    {
        return;
    }
    const StepScope scope;
    const float end = m_duration + m_initialTime;
    if (m_timer < end)
    {
        m_timer += Platform::Time::DeltaTime() * m_speedMultiplier;
        float t = m_timer;
        // An initial time shifts the phase, and the cycle wraps round. With duration 2 and initial
        // time 0.5 the timer runs from 0.5 to 2.5; at 2.3 the wrapped time is 0.3 and the ratio
        // 0.15.
        if (t > m_duration && m_initialTime > 0.0f)
        {
            t -= m_duration;
        }
        const float ratio = m_duration > 0.0f ? std::min(t / m_duration, 1.0f) : 1.0f;
        Apply(ratio);
    }
    if (m_timer >= end)
    {
        const float excess = m_timer - end;
        if (m_currentLoops != 0)
        {
            if (m_currentLoops > 0)
            {
                --m_currentLoops;
            }
            // The overshoot is kept so loops do not drift: with an end of 2.5 and a timer of 2.6,
            // the next cycle starts at 0.6 when the initial time is 0.5.
            m_timer = m_initialTime + excess;
            if (m_pingpong)
            {
                m_internalReversed = !m_internalReversed;
            }
            return;
        }
        m_active = false;
        // The callback is taken out of the member before it is called, because it may start this
        // same movement again and store a new one. Clearing `m_active` first matters for the same
        // reason: done afterwards, it would stop the new run.
        if (Callback callback = std::exchange(m_callback, {}))
        {
            callback(excess);
        }
    }
}

}
