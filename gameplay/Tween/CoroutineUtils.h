#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <variant>

#include <glm/vec3.hpp>

#include "gameplay/Tween/QVEase.h"
#include "platform/engine/AnimationCurve.h"
#include "platform/engine/Routine.h"
#include "platform/render/RenderTypes.h"

namespace Platform
{
class CanvasGroup;
class Graphic;
class Material;
class Renderer;
class Transform;
}

namespace QVGameplay
{

// The ease argument of a tween: a curve name or a designer curve (none = linear). Turned into one
// ease function when the tween starts.
class TweenEase
{
public:
    TweenEase(QVEase::Type type = QVEase::Type::LINEAR) : m_source(type) {}
    TweenEase(Platform::AnimationCurve curve) : m_source(std::optional<Platform::AnimationCurve>(std::move(curve))) {}
    TweenEase(std::optional<Platform::AnimationCurve> curve) : m_source(std::move(curve)) {}
    TweenEase(std::nullopt_t) : m_source(std::optional<Platform::AnimationCurve>()) {}

    QVEase::EaseFunction MakeEase() const;

private:
    std::variant<QVEase::Type, std::optional<Platform::AnimationCurve>> m_source;
};

// Frame-driven waits and tweens. Each operation returns a routine that does nothing until the
// caller starts it on a component of its choice (`Component::StartRoutine`, or `CoroutineHelper`);
// the routine then belongs to that component and stops with it, and a stopped routine never calls
// its finished callback. Main thread only.
//
// Step rules shared by every tween over a duration (the float tween is the reference):
// - the first step runs when the routine is started and advances the elapsed time by the delta of
//   the frame it is started in, so the first value reported belongs to the first frame's time;
// - each later step runs once per frame, in the routine phase, advancing by that frame's delta:
//   game time (`Time::DeltaTime`, standing still while the time scale is 0, so the same value is
//   reported again) or, with `unscaledTime`, real time;
// - t = elapsed / duration, clamped to [0, 1] with `clamp`; the eased value is clamped to [0, 1]
//   too with `clamp` (cutting off the overshoot of the back and elastic curves), so the step in
//   which elapsed first passes the duration reports the end value, and the finished callback runs
//   one step later (a step that lands exactly on the duration reports the end value twice);
// - a duration of 0 or below (or not a number) reports the end value and finishes in the first
//   step, dividing by nothing;
// - a tween of a scene object or component ends quietly (no further value, no finished callback)
//   at the first step that finds its target destroyed.
// Tweens that write a transform write the exact end value when they finish. Rotations are Euler
// angles in degrees; reported angles lie in [0, 360).
//
// The routine that a tween returns runs its worker as a nested routine and ends one frame after
// it, so a caller that waits for the routine's handle goes on the frame after the finish.
class CoroutineUtils
{
public:
    using Callback = std::function<void()>;
    using FloatCallback = std::function<void(float)>;
    using VectorCallback = std::function<void(glm::vec3)>;
    using ColourCallback = std::function<void(Platform::Colour)>;

    CoroutineUtils() = delete;

    // Waits `delayInSeconds` of game time (real time for DelayRealtime), then calls the callback;
    // 0 or below calls it in the first step.
    static Platform::Routine Delay(float delayInSeconds, Callback finishedCallback);
    static Platform::Routine DelayRealtime(float delayInSeconds, Callback finishedCallback);
    // Calls the callback `frames` frames after the first step; with `frames` 0 or below, in it.
    static Platform::Routine WaitFrames(std::int32_t frames, Callback finishedCallback);
    // Calls the callback at the end of the current frame, after drawing.
    static Platform::Routine WaitForEndOfFrame(Callback finishedCallback);

    // World (MoveTo) or local (MoveToLocal) position from `origin` to `target`.
    static Platform::Routine MoveTo(Platform::Transform& transform, glm::vec3 origin, glm::vec3 target, float duration,
                                    TweenEase ease = {}, VectorCallback onValueChanged = {},
                                    Callback finishedCallback = {}, bool clamp = true, bool unscaledTime = false);
    static Platform::Routine MoveToLocal(Platform::Transform& transform, glm::vec3 origin, glm::vec3 target,
                                         float duration, TweenEase ease = {}, VectorCallback onValueChanged = {},
                                         Callback finishedCallback = {}, bool clamp = true, bool unscaledTime = false);
    static Platform::Routine ScaleTo(Platform::Transform& transform, glm::vec3 startScale, glm::vec3 endScale,
                                     float duration, TweenEase ease = {}, VectorCallback onValueChanged = {},
                                     Callback finishedCallback = {}, bool clamp = true, bool unscaledTime = false);

    // Turns the world rotation towards `targetRot` by spherical interpolation: t starts at 0 (the
    // first step reports the start) and grows by delta × `rotationSpeed` each later step; once t
    // reaches 1 the exact end rotation is written. A speed of 0 or below (which would never
    // arrive) writes the end rotation in the first step. Reports the angles read back.
    static Platform::Routine Rotate(Platform::Transform& transform, glm::vec3 targetRot, float rotationSpeed,
                                    TweenEase ease = {}, VectorCallback onValueChanged = {},
                                    Callback finishedCallback = {}, bool unscaledTime = false);
    // Turns the world (RotateTo) or local (RotateToLocal) rotation, taken at the first step, to
    // `targetRot` over `duration`: steps run while the time is below the duration (tested before
    // advancing), interpolating normalised-linearly (the eased parameter clamped with `clamp`),
    // then the exact end rotation is written.
    static Platform::Routine RotateTo(Platform::Transform& transform, glm::vec3 targetRot, float duration,
                                      TweenEase ease = {}, VectorCallback onValueChanged = {},
                                      Callback finishedCallback = {}, bool clamp = true, bool unscaledTime = false);
    static Platform::Routine RotateToLocal(Platform::Transform& transform, glm::vec3 targetRot, float duration,
                                           TweenEase ease = {}, VectorCallback onValueChanged = {},
                                           Callback finishedCallback = {}, bool clamp = true,
                                           bool unscaledTime = false);

    // Values reported to a required callback; nothing is written anywhere.
    static Platform::Routine LerpFloat(float startValue, float endValue, float duration,
                                       FloatCallback valueChangedCallback, Callback finishedCallback = {},
                                       TweenEase ease = {}, bool clamp = true, bool unscaledTime = false);
    static Platform::Routine LerpVector(glm::vec3 startValue, glm::vec3 endValue, float duration,
                                        VectorCallback valueChangedCallback, TweenEase ease = {},
                                        Callback finishedCallback = {}, bool clamp = true, bool unscaledTime = false);
    static Platform::Routine LerpColour(Platform::Colour startColour, Platform::Colour endColour, float duration,
                                        ColourCallback valueChangedCallback, TweenEase ease = {},
                                        Callback finishedCallback = {}, bool clamp = true, bool unscaledTime = false);

    // Colour tweens that write their target each step, then call the optional callback with the
    // colour. The renderer form tweens the renderer's own material, taken when called.
    static Platform::Routine LerpGraphicColour(Platform::Graphic& graphic, Platform::Colour startColour,
                                               Platform::Colour endColour, float duration, TweenEase ease = {},
                                               ColourCallback onValueChanged = {}, Callback finishedCallback = {},
                                               bool clamp = true, bool unscaledTime = false);
    static Platform::Routine LerpMaterialColour(std::shared_ptr<Platform::Material> material,
                                                Platform::Colour startColour, Platform::Colour endColour,
                                                float duration, TweenEase ease = {}, ColourCallback onValueChanged = {},
                                                Callback finishedCallback = {}, bool clamp = true,
                                                bool unscaledTime = false);
    static Platform::Routine LerpRendererColour(Platform::Renderer& renderer, Platform::Colour startColour,
                                                Platform::Colour endColour, float duration, TweenEase ease,
                                                ColourCallback onValueChanged = {}, Callback finishedCallback = {},
                                                bool clamp = true, bool unscaledTime = false);

    // The red, green and blue of `color` with the eased alpha (the alpha of `color` is not used),
    // reported to a required callback.
    static Platform::Routine LerpAlpha(Platform::Colour color, float startAlpha, float endAlpha, float duration,
                                       ColourCallback valueChangedCallback, TweenEase ease = {},
                                       Callback finishedCallback = {}, bool clamp = true, bool unscaledTime = false);
    // Alpha tweens of a target, which is written each step; the optional callback gets the alpha.
    // The graphic and material forms keep the red, green and blue the target had at the call; the
    // renderer form writes the colour of the renderer's material fetched again at every step (red,
    // green and blue taken at the call); the canvas-group form tweens the group's alpha.
    static Platform::Routine LerpAlpha(Platform::Graphic& graphic, float startAlpha, float endAlpha, float duration,
                                       TweenEase ease = {}, FloatCallback onValueChanged = {},
                                       Callback finishedCallback = {}, bool clamp = true, bool unscaledTime = false);
    static Platform::Routine LerpAlpha(std::shared_ptr<Platform::Material> material, float startAlpha, float endAlpha,
                                       float duration, TweenEase ease = {}, FloatCallback onValueChanged = {},
                                       Callback finishedCallback = {}, bool clamp = true, bool unscaledTime = false);
    static Platform::Routine LerpAlpha(Platform::Renderer& renderer, float startAlpha, float endAlpha, float duration,
                                       TweenEase ease = {}, FloatCallback onValueChanged = {},
                                       Callback finishedCallback = {}, bool clamp = true, bool unscaledTime = false);
    static Platform::Routine LerpAlpha(Platform::CanvasGroup& canvasGroup, float startAlpha, float endAlpha,
                                       float duration, TweenEase ease = {}, FloatCallback onValueChanged = {},
                                       Callback finishedCallback = {}, bool clamp = true, bool unscaledTime = false);
};

}
