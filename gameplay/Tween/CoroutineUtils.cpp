/*
 * Builds waits and tweens as coroutines that run one step per frame. A public tween call is an
 * ordinary function: it turns its target into a Ref or a shared pointer, packs writing and
 * reporting into one sink and returns the routine of Front, which makes the ease function and then
 * runs a worker. LerpInternal is the worker for values, positions, scales and colours; rotations
 * have two of their own. The waits hand out their worker directly, without Front. Routines share
 * nothing but their targets, so two tweens running on one target both write it.
 */
#include "gameplay/Tween/CoroutineUtils.h"

#include <algorithm>
#include <utility>

#include "platform/engine/Ref.h"
#include "platform/engine/Rotation.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"

namespace QVGameplay
{

namespace
{

using Platform::Routine;
using Callback = CoroutineUtils::Callback;
using AliveCheck = std::function<bool()>;

// The one place where a step's value goes. The workers know nothing of targets, so a new kind of
// target needs only a new sink.
template<class T>
using ValueSink = std::function<void(const T&)>;

float FrameDelta(bool unscaledTime)
{
    return unscaledTime ? Platform::Time::UnscaledDeltaTime() : Platform::Time::DeltaTime();
}

float Clamp01(float value)
{
    return std::clamp(value, 0.0f, 1.0f);
}

// The eased parameter of a duration tween at `elapsed`; a duration that is not positive counts
// as over, so nothing is divided by it.
float EasedRatio(const QVEase::EaseFunction& ease, float elapsed, float duration, bool clamp)
{
    // Written as a test for greater than 0 so that a duration that is not a number also gives 1.
    // With 0.5 s elapsed of 2 s, t is 0.25.
    float t = duration > 0.0f ? elapsed / duration : 1.0f;
    if (clamp)
    {
        t = Clamp01(t);
    }
    // The ease can leave [0, 1] even for a t inside it, hence the second clamp on its result
    // below.
    const float e = ease(t);
    return clamp ? Clamp01(e) : e;
}

// An e outside [0, 1] extrapolates: from 2 to 6, an e of 0.25 gives 3 and an e of 1.1 gives 6.4.
// Even at e = 1, rounding can leave the result slightly off `end`, which is why the transform
// tweens also write their end value directly.
template<class T>
T Interpolate(const T& start, const T& end, float e)
{
    return start + (end - start) * e;
}

// Calling an empty std::function throws, and most callbacks here are optional, so they are called
// through this test.
void Call(const Callback& callback)
{
    if (callback)
    {
        callback();
    }
}

// An empty check stands for a tween without a target that could go away; such a tween runs until
// its time is over.
bool Alive(const AliveCheck& alive)
{
    return !alive || alive();
}

// The check holds its own copy of the reference, so it can be asked at every step long after the
// call that started the tween has returned.
template<class T>
AliveCheck AliveWhile(Platform::Ref<T> target)
{
    return [target] { return static_cast<bool>(target); };
}

// Each step's value: written into the tween's target (when it has one), then reported to the
// caller's optional callback.
template<class T, class Report>
ValueSink<T> WriteThenReport(std::function<void(const T&)> write, Report report)
{
    // Writing comes first, so a callback that reads the target back finds the value it is being
    // told about. `Report` is a type parameter because the callers' callbacks take their argument
    // by value, while a sink takes it by reference.
    return [write = std::move(write), report = std::move(report)](const T& value) {
        if (write)
        {
            write(value);
        }
        if (report)
        {
            report(value);
        }
    };
}

// A colour callback that hands on only the alpha.
CoroutineUtils::ColourCallback ReportAlpha(CoroutineUtils::FloatCallback onValueChanged)
{
    // An empty callback must stay empty: a wrapper around it would pass the sink's test for a
    // callback and then call the empty function.
    if (!onValueChanged)
    {
        return {};
    }
    return [onValueChanged = std::move(onValueChanged)](Platform::Colour value) { onValueChanged(value.a); };
}

// The float, vector and colour tween, and with `finishing` the move and scale tweens that write
// their exact end value before they finish.
template<class T>
Routine LerpInternal(T start, T end, float duration, ValueSink<T> onValue, QVEase::EaseFunction ease,
                     Callback finishing, Callback finished, bool clamp, bool unscaledTime, AliveCheck alive)
{
    // The ratio is not computed from a zero duration, and the tween does not wait a frame for an
    // end it has already reached.
    const bool immediate = !(duration > 0.0f);
    // With a duration of 1 and frames of 0.4, the steps see 0.4, 0.8 and 1.2; the last reports t =
    // 1 when clamped, and the step after it finds 1.2 above 1 and finishes.
    float elapsed = 0.0f;
    for (;;)
    {
        // Asked on every resumption, before anything is written or called, so a target destroyed
        // during the wait also suppresses the finishing write and the finished callback.
        if (!Alive(alive))
        {
            co_return;
        }
        // The time is tested before it advances, so the step that passes the duration still
        // reports its value. The negated form also ends the loop if the elapsed time is not a
        // number, where a plain greater-than test would go on for ever.
        if (!immediate && !(elapsed <= duration))
        {
            break;
        }
        elapsed += FrameDelta(unscaledTime);
        onValue(Interpolate(start, end, EasedRatio(ease, elapsed, duration, clamp)));
        if (immediate)
        {
            break;
        }
        co_await Platform::WaitNextFrame{};
    }
    // The exact end value is written before the caller hears of the finish, so the finished
    // callback sees the target at rest. This write is not reported as a further value; without
    // `clamp` the last reported one may lie past the end, for example 12 for a linear tween from 0
    // to 10 at t = 1.2.
    Call(finishing);
    Call(finished);
}

// Pairs the object with the space to turn it in, so that the start is read in the same space the
// steps are written in. Read and Write use the object without testing it; the caller must do so
// after every wait.
struct RotationTarget
{
    Platform::Ref<Platform::SceneObject> object;
    bool local = false;

    glm::quat Read() const
    {
        const Platform::Transform& transform = object->GetTransform();
        return local ? transform.LocalRotation() : transform.Rotation();
    }
    void Write(const glm::quat& rotation) const
    {
        Platform::Transform& transform = object->GetTransform();
        local ? transform.SetLocalRotation(rotation) : transform.SetRotation(rotation);
    }
};

// The object is held by reference count or check only through `target`, and everything else is
// taken by value, because a coroutine's reference parameters would outlive the caller's arguments.
Routine RotateDurationInternal(RotationTarget target, glm::vec3 targetRot, float duration,
                               CoroutineUtils::VectorCallback onValueChanged, QVEase::EaseFunction ease,
                               Callback finished, bool clamp, bool unscaledTime)
{
    if (!target.object)
    {
        co_return;
    }
    // Read in the first step, not when the tween was created, so a rotation made between creating
    // and starting the routine is the one the turn begins from.
    const glm::quat start = target.Read();
    const glm::quat end = Platform::Rotation::FromEuler(targetRot);
    float time = 0.0f;
    // A duration of 0 or below, or one that is not a number, skips the loop: nothing is divided by
    // it, no angles are reported, and the end rotation is written in the first step.
    while (time < duration)
    {
        time += FrameDelta(unscaledTime);
        // The ratio itself is not clamped: with a duration of 1 and frames of 0.4 the third step
        // passes 1.2 to the ease. `clamp` only selects the interpolation that receives the result.
        const float e = ease(time / duration);
        const glm::quat rotation =
            clamp ? Platform::Rotation::Lerp(start, end, e) : Platform::Rotation::LerpUnclamped(start, end, e);
        target.Write(rotation);
        if (onValueChanged)
        {
            onValueChanged(Platform::Rotation::ToEuler(rotation));
        }
        co_await Platform::WaitNextFrame{};
        // The object may have been destroyed while the routine was suspended, and both the next
        // step and the final write would go through it.
        if (!target.object)
        {
            co_return;
        }
    }
    // Reached one frame after the last step of the loop, and it replaces whatever that step left,
    // such as an overshoot. It is not reported to onValueChanged.
    target.Write(end);
    Call(finished);
}

Routine RotateSpeedInternal(Platform::Ref<Platform::SceneObject> object, glm::vec3 targetRot, float rotationSpeed,
                            CoroutineUtils::VectorCallback onValueChanged, QVEase::EaseFunction ease, Callback finished,
                            bool unscaledTime)
{
    if (!object)
    {
        co_return;
    }
    const glm::quat start = object->GetTransform().Rotation();
    const glm::quat end = Platform::Rotation::FromEuler(targetRot);
    // A speed that is not positive would never arrive; it goes straight to the end.
    float t = rotationSpeed > 0.0f ? 0.0f : 1.0f;
    // t is a fraction of the turn, not seconds, so the speed is in turns from start to end per
    // second whatever the angle. With a speed of 2 and frames of 0.2 s the steps use t = 0, 0.4
    // and 0.8; the next reaches 1.2 and leaves for the end rotation, so the ease never receives 1
    // or more.
    while (t < 1.0f)
    {
        object->GetTransform().SetRotation(Platform::Rotation::Slerp(start, end, ease(t)));
        if (onValueChanged)
        {
            onValueChanged(object->GetTransform().EulerAngles());
        }
        co_await Platform::WaitNextFrame{};
        if (!object)
        {
            co_return;
        }
        // Advanced after the wait, with the new frame's delta, which is why the first step shows
        // the start. The duration tweens advance before they write.
        t += FrameDelta(unscaledTime) * rotationSpeed;
    }
    object->GetTransform().SetRotation(end);
    Call(finished);
}

// The routine handed out: makes the ease function once, runs the worker inside itself and ends the
// frame after it.
Routine Front(TweenEase ease, std::function<Routine(QVEase::EaseFunction)> makeWorker)
{
    // The factory is a parameter of this coroutine and so lives in its frame until the worker is
    // done. Making the worker here rather than in the public call delays the ease function as well
    // until the routine is started.
    co_await makeWorker(ease.MakeEase());
    // Also follows a worker that left early because its target was gone, so a waiting caller goes
    // on even though no finished callback was called.
    co_await Platform::WaitNextFrame{};
}

template<class T>
Routine LerpFront(T start, T end, float duration, ValueSink<T> onValue, TweenEase ease, Callback finishing,
                  Callback finished, bool clamp, bool unscaledTime, AliveCheck alive = {})
{
    // The closure captures copies, and LerpInternal takes its parameters by value, so the worker
    // owns all it needs. Capturing by reference would leave it with the arguments of a call that
    // has already returned.
    return Front(std::move(ease), [=](QVEase::EaseFunction function) {
        return LerpInternal<T>(start, end, duration, onValue, std::move(function), finishing, finished, clamp,
                               unscaledTime, alive);
    });
}

Routine Move(Platform::Transform& transform, bool local, glm::vec3 origin, glm::vec3 target, float duration,
             TweenEase ease, CoroutineUtils::VectorCallback onValueChanged, Callback finished, bool clamp,
             bool unscaledTime)
{
    // Move is no coroutine, so `transform` is used only during the call; from here on the tween
    // knows the object through this reference and fetches its transform anew for each write.
    const Platform::Ref<Platform::SceneObject> object(transform.Owner());
    // The object is looked up in each write although the worker checks it as well: with a duration
    // of 0 the finishing write follows the caller's callback with no check in between.
    const auto write = [object, local](const glm::vec3& position) {
        if (Platform::SceneObject* live = object.Get())
        {
            local ? live->GetTransform().SetLocalPosition(position) : live->GetTransform().SetPosition(position);
        }
    };
    return LerpFront<glm::vec3>(
        origin, target, duration, WriteThenReport<glm::vec3>(write, std::move(onValueChanged)), std::move(ease),
        [write, target] { write(target); }, std::move(finished), clamp, unscaledTime, AliveWhile(object));
}

Routine RotateToFront(Platform::Transform& transform, bool local, glm::vec3 targetRot, float duration, TweenEase ease,
                      CoroutineUtils::VectorCallback onValueChanged, Callback finished, bool clamp, bool unscaledTime)
{
    // Only the object and the space are fixed here; the starting rotation is left to the worker's
    // first step.
    const RotationTarget target{Platform::Ref<Platform::SceneObject>(transform.Owner()), local};
    return Front(std::move(ease), [=](QVEase::EaseFunction function) {
        return RotateDurationInternal(target, targetRot, duration, onValueChanged, std::move(function), finished, clamp,
                                      unscaledTime);
    });
}

Routine WaitSecondsInternal(float seconds, bool realtime, Callback finishedCallback)
{
    // Zero, negative and not-a-number delays skip the wait, so the callback runs in the first
    // step.
    if (seconds > 0.0f)
    {
        if (realtime)
        {
            co_await Platform::WaitRealSeconds{seconds};
        }
        else
        {
            co_await Platform::WaitSeconds{seconds};
        }
    }
    Call(finishedCallback);
}

Routine WaitFramesInternal(std::int32_t frames, Callback finishedCallback)
{
    // With `frames` = 3 it waits three times and calls back on the third frame after the first
    // step.
    for (std::int32_t i = 0; i < frames; ++i)
    {
        co_await Platform::WaitNextFrame{};
    }
    Call(finishedCallback);
}

Routine WaitForEndOfFrameInternal(Callback finishedCallback)
{
    co_await Platform::WaitEndOfFrame{};
    Call(finishedCallback);
}

// Works on its own copy, so the colour passed in can serve for both the start and the end of an
// alpha tween.
Platform::Colour WithAlpha(Platform::Colour colour, float alpha)
{
    colour.a = alpha;
    return colour;
}

}

QVEase::EaseFunction TweenEase::MakeEase() const
{
    // The source has just two alternatives, so whatever is not a named type is the optional curve,
    // and an empty optional is passed on as it is.
    if (const auto* type = std::get_if<QVEase::Type>(&m_source))
    {
        return QVEase::GetEase(*type);
    }
    return QVEase::GetEase(std::get<std::optional<Platform::AnimationCurve>>(m_source));
}

Routine CoroutineUtils::Delay(float delayInSeconds, Callback finishedCallback)
{
    // Returned without Front, so the routine ends with its callback and not a frame later as the
    // tweens do.
    return WaitSecondsInternal(delayInSeconds, false, std::move(finishedCallback));
}

Routine CoroutineUtils::DelayRealtime(float delayInSeconds, Callback finishedCallback)
{
    return WaitSecondsInternal(delayInSeconds, true, std::move(finishedCallback));
}

Routine CoroutineUtils::WaitFrames(std::int32_t frames, Callback finishedCallback)
{
    return WaitFramesInternal(frames, std::move(finishedCallback));
}

Routine CoroutineUtils::WaitForEndOfFrame(Callback finishedCallback)
{
    return WaitForEndOfFrameInternal(std::move(finishedCallback));
}

Routine CoroutineUtils::MoveTo(Platform::Transform& transform, glm::vec3 origin, glm::vec3 target, float duration,
                               TweenEase ease, VectorCallback onValueChanged, Callback finishedCallback, bool clamp,
                               bool unscaledTime)
{
    return Move(transform, false, origin, target, duration, std::move(ease), std::move(onValueChanged),
                std::move(finishedCallback), clamp, unscaledTime);
}

Routine CoroutineUtils::MoveToLocal(Platform::Transform& transform, glm::vec3 origin, glm::vec3 target, float duration,
                                    TweenEase ease, VectorCallback onValueChanged, Callback finishedCallback,
                                    bool clamp, bool unscaledTime)
{
    return Move(transform, true, origin, target, duration, std::move(ease), std::move(onValueChanged),
                std::move(finishedCallback), clamp, unscaledTime);
}

Routine CoroutineUtils::ScaleTo(Platform::Transform& transform, glm::vec3 startScale, glm::vec3 endScale,
                                float duration, TweenEase ease, VectorCallback onValueChanged,
                                Callback finishedCallback, bool clamp, bool unscaledTime)
{
    const Platform::Ref<Platform::SceneObject> object(transform.Owner());
    const auto write = [object](const glm::vec3& scale) {
        if (Platform::SceneObject* live = object.Get())
        {
            live->GetTransform().SetLocalScale(scale);
        }
    };
    // The lambda `write` goes in twice: in the sink for each step and alone as the finishing
    // write, which sets `endScale` exactly but reports nothing.
    return LerpFront<glm::vec3>(
        startScale, endScale, duration, WriteThenReport<glm::vec3>(write, std::move(onValueChanged)), std::move(ease),
        [write, endScale] { write(endScale); }, std::move(finishedCallback), clamp, unscaledTime, AliveWhile(object));
}

Routine CoroutineUtils::Rotate(Platform::Transform& transform, glm::vec3 targetRot, float rotationSpeed, TweenEase ease,
                               VectorCallback onValueChanged, Callback finishedCallback, bool unscaledTime)
{
    // The space is always the world here, so a plain reference to the object is enough and
    // RotationTarget is not needed.
    const Platform::Ref<Platform::SceneObject> object(transform.Owner());
    return Front(std::move(ease), [=](QVEase::EaseFunction function) {
        return RotateSpeedInternal(object, targetRot, rotationSpeed, onValueChanged, std::move(function),
                                   finishedCallback, unscaledTime);
    });
}

Routine CoroutineUtils::RotateTo(Platform::Transform& transform, glm::vec3 targetRot, float duration, TweenEase ease,
                                 VectorCallback onValueChanged, Callback finishedCallback, bool clamp,
                                 bool unscaledTime)
{
    return RotateToFront(transform, false, targetRot, duration, std::move(ease), std::move(onValueChanged),
                         std::move(finishedCallback), clamp, unscaledTime);
}

Routine CoroutineUtils::RotateToLocal(Platform::Transform& transform, glm::vec3 targetRot, float duration,
                                      TweenEase ease, VectorCallback onValueChanged, Callback finishedCallback,
                                      bool clamp, bool unscaledTime)
{
    return RotateToFront(transform, true, targetRot, duration, std::move(ease), std::move(onValueChanged),
                         std::move(finishedCallback), clamp, unscaledTime);
}

// The finished callback comes before the ease here, while the vector and colour forms take the
// ease first.
Routine CoroutineUtils::LerpFloat(float startValue, float endValue, float duration, FloatCallback valueChangedCallback,
                                  Callback finishedCallback, TweenEase ease, bool clamp, bool unscaledTime)
{
    // The empty write makes the sink report only, and no alive check is passed on, so the tween
    // ends early only if its routine is stopped.
    ValueSink<float> onValue = WriteThenReport<float>({}, std::move(valueChangedCallback));
    return LerpFront<float>(startValue, endValue, duration, std::move(onValue), std::move(ease), {},
                            std::move(finishedCallback), clamp, unscaledTime);
}

Routine CoroutineUtils::LerpVector(glm::vec3 startValue, glm::vec3 endValue, float duration,
                                   VectorCallback valueChangedCallback, TweenEase ease, Callback finishedCallback,
                                   bool clamp, bool unscaledTime)
{
    ValueSink<glm::vec3> onValue = WriteThenReport<glm::vec3>({}, std::move(valueChangedCallback));
    return LerpFront<glm::vec3>(startValue, endValue, duration, std::move(onValue), std::move(ease), {},
                                std::move(finishedCallback), clamp, unscaledTime);
}

Routine CoroutineUtils::LerpColour(Platform::Colour startColour, Platform::Colour endColour, float duration,
                                   ColourCallback valueChangedCallback, TweenEase ease, Callback finishedCallback,
                                   bool clamp, bool unscaledTime)
{
    ValueSink<Platform::Colour> onValue = WriteThenReport<Platform::Colour>({}, std::move(valueChangedCallback));
    return LerpFront<Platform::Colour>(startColour, endColour, duration, std::move(onValue), std::move(ease), {},
                                       std::move(finishedCallback), clamp, unscaledTime);
}

Routine CoroutineUtils::LerpGraphicColour(Platform::Graphic& graphic, Platform::Colour startColour,
                                          Platform::Colour endColour, float duration, TweenEase ease,
                                          ColourCallback onValueChanged, Callback finishedCallback, bool clamp,
                                          bool unscaledTime)
{
    const Platform::Ref<Platform::Graphic> target(graphic);
    const auto write = [target](const Platform::Colour& colour) {
        if (Platform::Graphic* live = target.Get())
        {
            live->SetColour(colour);
        }
    };
    // There is no finishing write for colours: the value of the last step stays. With `clamp` that
    // step works with t = 1.
    return LerpFront<Platform::Colour>(startColour, endColour, duration,
                                       WriteThenReport<Platform::Colour>(write, std::move(onValueChanged)),
                                       std::move(ease), {}, std::move(finishedCallback), clamp, unscaledTime,
                                       AliveWhile(target));
}

Routine CoroutineUtils::LerpMaterialColour(std::shared_ptr<Platform::Material> material, Platform::Colour startColour,
                                           Platform::Colour endColour, float duration, TweenEase ease,
                                           ColourCallback onValueChanged, Callback finishedCallback, bool clamp,
                                           bool unscaledTime)
{
    // The shared pointer keeps the material alive as long as the routine exists, so no alive check
    // is needed. With a null material nothing is written, yet the values are still reported and
    // the finished callback still runs.
    const auto write = [material](const Platform::Colour& colour) {
        if (material)
        {
            material->SetMainColour(colour);
        }
    };
    return LerpFront<Platform::Colour>(startColour, endColour, duration,
                                       WriteThenReport<Platform::Colour>(write, std::move(onValueChanged)),
                                       std::move(ease), {}, std::move(finishedCallback), clamp, unscaledTime);
}

Routine CoroutineUtils::LerpRendererColour(Platform::Renderer& renderer, Platform::Colour startColour,
                                           Platform::Colour endColour, float duration, TweenEase ease,
                                           ColourCallback onValueChanged, Callback finishedCallback, bool clamp,
                                           bool unscaledTime)
{
    // The renderer is used for this one fetch only. The tween then depends on the material alone,
    // so it neither follows a later change of material nor stops with the renderer.
    return LerpMaterialColour(renderer.GetMaterial(), startColour, endColour, duration, std::move(ease),
                              std::move(onValueChanged), std::move(finishedCallback), clamp, unscaledTime);
}

Routine CoroutineUtils::LerpAlpha(Platform::Colour color, float startAlpha, float endAlpha, float duration,
                                  ColourCallback valueChangedCallback, TweenEase ease, Callback finishedCallback,
                                  bool clamp, bool unscaledTime)
{
    // Both ends have the same red, green and blue, so their difference is 0 and each step leaves
    // them as they are while the alpha moves.
    return LerpColour(WithAlpha(color, startAlpha), WithAlpha(color, endAlpha), duration,
                      std::move(valueChangedCallback), std::move(ease), std::move(finishedCallback), clamp,
                      unscaledTime);
}

Routine CoroutineUtils::LerpAlpha(Platform::Graphic& graphic, float startAlpha, float endAlpha, float duration,
                                  TweenEase ease, FloatCallback onValueChanged, Callback finishedCallback, bool clamp,
                                  bool unscaledTime)
{
    // Taken when the tween is created. Each step writes the whole colour, so a tint set on the
    // graphic afterwards is overwritten by this one.
    const Platform::Colour colour = graphic.GetColour();
    return LerpGraphicColour(graphic, WithAlpha(colour, startAlpha), WithAlpha(colour, endAlpha), duration,
                             std::move(ease), ReportAlpha(std::move(onValueChanged)), std::move(finishedCallback),
                             clamp, unscaledTime);
}

Routine CoroutineUtils::LerpAlpha(std::shared_ptr<Platform::Material> material, float startAlpha, float endAlpha,
                                  float duration, TweenEase ease, FloatCallback onValueChanged,
                                  Callback finishedCallback, bool clamp, bool unscaledTime)
{
    // Read before the pointer is moved from in the next statement. White stands in for a null
    // material, so that the alpha can still be reported.
    const Platform::Colour colour = material ? material->MainColour() : Platform::Colour(1.0f);
    return LerpMaterialColour(std::move(material), WithAlpha(colour, startAlpha), WithAlpha(colour, endAlpha), duration,
                              std::move(ease), ReportAlpha(std::move(onValueChanged)), std::move(finishedCallback),
                              clamp, unscaledTime);
}

Routine CoroutineUtils::LerpAlpha(Platform::Renderer& renderer, float startAlpha, float endAlpha, float duration,
                                  TweenEase ease, FloatCallback onValueChanged, Callback finishedCallback, bool clamp,
                                  bool unscaledTime)
{
    const Platform::Ref<Platform::Renderer> target(renderer);
    const std::shared_ptr<Platform::Material> material = renderer.GetMaterial();
    const Platform::Colour colour = material ? material->MainColour() : Platform::Colour(1.0f);
    // Asking the renderer at each step lets the tween follow a change of material: the new one
    // receives the red, green and blue read above from the old one. While there is no material the
    // write is skipped, but the alpha is still reported and time goes on.
    const auto write = [target](const Platform::Colour& value) {
        if (Platform::Renderer* live = target.Get())
        {
            if (const std::shared_ptr<Platform::Material> current = live->GetMaterial())
            {
                current->SetMainColour(value);
            }
        }
    };
    return LerpFront<Platform::Colour>(WithAlpha(colour, startAlpha), WithAlpha(colour, endAlpha), duration,
                                       WriteThenReport<Platform::Colour>(write, ReportAlpha(std::move(onValueChanged))),
                                       std::move(ease), {}, std::move(finishedCallback), clamp, unscaledTime,
                                       AliveWhile(target));
}

Routine CoroutineUtils::LerpAlpha(Platform::CanvasGroup& canvasGroup, float startAlpha, float endAlpha, float duration,
                                  TweenEase ease, FloatCallback onValueChanged, Callback finishedCallback, bool clamp,
                                  bool unscaledTime)
{
    const Platform::Ref<Platform::CanvasGroup> target(canvasGroup);
    // A group has a single alpha and no colour to preserve, so this tween runs on plain floats and
    // the caller's callback needs no ReportAlpha around it.
    const auto write = [target](const float& alpha) {
        if (Platform::CanvasGroup* live = target.Get())
        {
            live->SetAlpha(alpha);
        }
    };
    return LerpFront<float>(startAlpha, endAlpha, duration, WriteThenReport<float>(write, std::move(onValueChanged)),
                            std::move(ease), {}, std::move(finishedCallback), clamp, unscaledTime, AliveWhile(target));
}

}
