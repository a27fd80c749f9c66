#pragma once

#include <cstdint>
#include <functional>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "gameplay/Spline/Spline.h"
#include "gameplay/Spline/SplinePlacer.h"
#include "platform/engine/AnimationCurve.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"

namespace QVGameplay
{

// One timed step of a designer's movement stack: a wait, a rotation (Euler degrees), a scaling, a
// move between two local positions or a run along a `Spline`, shaped by a curve from time ratio to
// interpolation factor, optionally looped (negative loops repeat for ever), reversed or
// ping-ponged. Each frame while active the timer advances by the scaled frame time x the speed
// multiplier; at the end of its loops the movement stops and hands the seconds it overshot to its
// callback, so a sequence stays in time. A movement of duration 0 ends at once and hands on all of
// its time. A movement started from inside another movement's step waits for the next frame, so no
// step is counted twice in one frame. Standing alone, `m_playAtStart` starts it before its first
// frame; beside a `Pattern` the pattern drives it. Main thread only.
class PatternMovement : public Platform::Component
{
public:
    enum class TYPE : std::int32_t
    {
        DELAY = 0,
        ROTATION = 1,
        SCALE = 2,
        POSITION = 3,
        SPLINE = 4,
    };
    // The up vector used when facing along the spline, as the placer picks it.
    using DirectionVector = SplinePlacer::DirectionVector;
    using Callback = std::function<void(float leftOverSeconds)>;

    // Designer settings.
    void SetType(TYPE type) { m_type = type; }
    void SetPingpong(bool pingpong) { m_pingpong = pingpong; }
    void SetReversed(bool reversed) { m_reversed = reversed; }
    void SetDuration(float seconds) { m_duration = seconds; }
    void SetLoops(std::int32_t loops) { m_loops = loops; }
    void SetCurve(Platform::AnimationCurve curve) { m_curve = std::move(curve); }
    void SetInitialTime(float seconds) { m_initialTime = seconds; }
    void SetTimeOffset(float seconds) { m_timeOffset = seconds; }
    void SetPlayAtStart(bool play) { m_playAtStart = play; }
    void SetSpline(Spline* spline) { m_spline = spline; }
    void SetOrientate(bool orientate) { m_orientateToSplineDirection = orientate; }
    void SetRotationDirectionVector(DirectionVector direction) { m_rotationDirectionVector = direction; }
    void SetEditorValues(const glm::vec4& direction) { m_directionColour = direction; }
    void SetMovementTarget(Platform::Transform* transform);
    void SetPositionInitial(const glm::vec3& value) { m_initial = value; }
    void SetPositionEnd(const glm::vec3& value) { m_end = value; }
    void SetInitial(const glm::vec3& value) { m_initial = value; }
    void SetEnd(const glm::vec3& value) { m_end = value; }
    void GrabRotationInitial() { m_initial = MovementTransform().LocalEulerAngles(); }
    void GrabRotationEnd() { m_end = MovementTransform().LocalEulerAngles(); }
    void GrabScaleInitial() { m_initial = MovementTransform().LocalScale(); }
    void GrabScaleEnd() { m_end = MovementTransform().LocalScale(); }
    void ApplyOffset(const glm::vec3& offset)
    {
        m_initial += offset;
        m_end += offset;
    }

    void Play(Callback callback = {}, float timeOffset = 0.0f, float speedMultiplier = 1.0f);
    void PlayBackwards(Callback callback = {}, float timeOffset = 0.0f, float speedMultiplier = 1.0f);
    // Stops and rewinds; with `reset` the transform goes back to the start.
    void Stop(bool reset);
    void Pause() { m_active = false; }

    // The interpolated value at a time ratio, in the current direction.
    glm::vec3 GetValue(float ratio) const;
    void SplineRotation(float distanceAlongSpline);
    glm::vec3 GetSplineDirection(float t) const;
    glm::vec3 GetSplinePoint(float t) const;
    int GetSplineCount() const;
    glm::vec4 GetSplineDirectionColour() const { return m_directionColour; }

    std::int32_t Loops() const { return m_loops; }
    TYPE PatternType() const { return m_type; }
    TYPE GetPatternType() const { return m_type; }
    bool PlayAtStart() const { return m_playAtStart; }
    float Duration() const { return m_duration; }
    const glm::vec3& Initial() const { return m_initial; }
    const glm::vec3& GetStart() const { return m_initial; }
    const glm::vec3& End() const { return m_end; }
    const glm::vec3& GetEnd() const { return m_end; }
    DirectionVector RotationDirectionVector() const { return m_rotationDirectionVector; }
    bool Orientate() const { return m_orientateToSplineDirection; }
    bool IsActive() const { return m_active; }
    float Timer() const { return m_timer; }
    Platform::Transform& MovementTransform() const;

    // A pattern drives this movement: its own loops, start and ping-pong are cleared.
    void HandOverToPattern();

    void OnStart() override;
    void OnFrame() override;

private:
    void Start(Callback callback, float timeOffset, float speedMultiplier, bool backwards);
    void Apply(float ratio);

    TYPE m_type = TYPE::DELAY;
    glm::vec3 m_initial{0.0f};
    glm::vec3 m_end{1.0f};
    bool m_pingpong = false;
    bool m_reversed = false;
    float m_duration = 1.0f;   // seconds
    std::int32_t m_loops = 0;  // extra repetitions; negative repeats for ever
    Platform::AnimationCurve m_curve = Platform::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    float m_initialTime = 0.0f;  // seconds into its cycle at which the step starts
    float m_timeOffset = 0.0f;   // extra start time when playing by itself, seconds
    bool m_playAtStart = false;
    Platform::Ref<Spline> m_spline;
    DirectionVector m_rotationDirectionVector = DirectionVector::UP;
    bool m_orientateToSplineDirection = false;
    glm::vec4 m_directionColour{0.0f, 1.0f, 0.0f, 1.0f};

    float m_timer = 0.0f;
    bool m_active = false;
    bool m_internalReversed = false;
    std::int32_t m_currentLoops = 0;
    Callback m_callback;
    float m_speedMultiplier = 1.0f;
    Platform::Ref<Platform::SceneObject> m_MovementTransform;
    std::int32_t m_waitFrame = -1;  // a start from inside a step this frame steps from the next one
};

}
