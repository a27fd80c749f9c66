/*
 * Starts tweens with one call: moves, scales, rotations, colour and alpha fades, and plain float
 * ramps. A wrapper here builds a routine with the matching `CoroutineUtils` function and passes it
 * to `Run`, which gives it to the shared `CoroutineHelper` and returns the handle. No state is
 * kept in this code, so two calls on one object start two separate routines, and the caller must
 * hold the handles to tell them apart. Callbacks, easings and material pointers are moved along
 * because the wrapper's parameters end with the call.
 */
#include "core/Utils/AutoExtensions.h"

#include <utility>

#include "core/Utils/CoroutineHelper.h"

namespace QVCore::Utils
{

namespace
{

// The routine is already built when the helper is looked up. Without a helper it is destroyed here
// with its parameter, nothing in this code resumes it, and the caller gets a default-constructed
// handle, so code waiting for the finished callback must allow for this case.
Platform::RoutineHandle Run(Platform::Routine routine)
{
    CoroutineHelper* helper = CoroutineHelper::Instance();
    return helper != nullptr ? helper->Run(std::move(routine)) : Platform::RoutineHandle();
}

}

// Does not read the transform: `origin` is passed on as given, so a caller who wants to begin at
// the present position has to supply it.
Platform::RoutineHandle AutoExtensions::AutoMoveTo(Platform::Transform& transform, glm::vec3 origin, glm::vec3 target,
                                                   float duration, Ease ease, VectorCallback onValueChanged,
                                                   Callback finishedCallback, bool clamp, bool unscaledTime)
{
    return Run(QVGameplay::CoroutineUtils::MoveTo(transform, origin, target, duration, std::move(ease),
                                                  std::move(onValueChanged), std::move(finishedCallback), clamp,
                                                  unscaledTime));
}

// The two points go to `MoveToLocal` unconverted, so they must already be in the space that
// function expects; nothing here translates between world and local coordinates.
Platform::RoutineHandle AutoExtensions::AutoMoveToLocal(Platform::Transform& transform, glm::vec3 origin,
                                                        glm::vec3 target, float duration, Ease ease,
                                                        VectorCallback onValueChanged, Callback finishedCallback,
                                                        bool clamp, bool unscaledTime)
{
    return Run(QVGameplay::CoroutineUtils::MoveToLocal(transform, origin, target, duration, std::move(ease),
                                                       std::move(onValueChanged), std::move(finishedCallback), clamp,
                                                       unscaledTime));
}

// Both scales are given by the caller. Growing from nothing takes `startScale` (0, 0, 0) and
// `endScale` (1, 1, 1); the transform's present scale is not looked at here.
Platform::RoutineHandle AutoExtensions::AutoScaleTo(Platform::Transform& transform, glm::vec3 startScale,
                                                    glm::vec3 endScale, float duration, Ease ease,
                                                    VectorCallback onValueChanged, Callback finishedCallback,
                                                    bool clamp, bool unscaledTime)
{
    return Run(QVGameplay::CoroutineUtils::ScaleTo(transform, startScale, endScale, duration, std::move(ease),
                                                   std::move(onValueChanged), std::move(finishedCallback), clamp,
                                                   unscaledTime));
}

// Unlike the other rotations this takes a speed in place of a duration and has no `clamp`, so a
// duration passed by mistake compiles and is used as a speed.
Platform::RoutineHandle AutoExtensions::AutoRotate(Platform::Transform& transform, glm::vec3 targetRot,
                                                   float rotationSpeed, Ease ease, VectorCallback onValueChanged,
                                                   Callback finishedCallback, bool unscaledTime)
{
    return Run(QVGameplay::CoroutineUtils::Rotate(transform, targetRot, rotationSpeed, std::move(ease),
                                                  std::move(onValueChanged), std::move(finishedCallback),
                                                  unscaledTime));
}

Platform::RoutineHandle AutoExtensions::AutoRotateTo(Platform::Transform& transform, glm::vec3 targetRot,
                                                     float duration, Ease ease, VectorCallback onValueChanged,
                                                     Callback finishedCallback, bool clamp, bool unscaledTime)
{
    return Run(QVGameplay::CoroutineUtils::RotateTo(transform, targetRot, duration, std::move(ease),
                                                    std::move(onValueChanged), std::move(finishedCallback), clamp,
                                                    unscaledTime));
}

// Differs from `AutoRotateTo` only in the function called; the parameters match, so swapping the
// two compiles and changes which rotation is driven.
Platform::RoutineHandle AutoExtensions::AutoRotateToLocal(Platform::Transform& transform, glm::vec3 targetRot,
                                                          float duration, Ease ease, VectorCallback onValueChanged,
                                                          Callback finishedCallback, bool clamp, bool unscaledTime)
{
    return Run(QVGameplay::CoroutineUtils::RotateToLocal(transform, targetRot, duration, std::move(ease),
                                                         std::move(onValueChanged), std::move(finishedCallback), clamp,
                                                         unscaledTime));
}

// The first argument's type picks among the three colour overloads. Start and end are both
// explicit, so a fade that replaces an interrupted one does not pick up the current colour by
// itself.
Platform::RoutineHandle AutoExtensions::AutoLerpColourTo(Platform::Graphic& graphic, Platform::Colour startColour,
                                                         Platform::Colour endColour, float duration, Ease ease,
                                                         ColourCallback onValueChanged, Callback finishedCallback,
                                                         bool clamp, bool unscaledTime)
{
    return Run(QVGameplay::CoroutineUtils::LerpGraphicColour(graphic, startColour, endColour, duration, std::move(ease),
                                                             std::move(onValueChanged), std::move(finishedCallback),
                                                             clamp, unscaledTime));
}

// The shared pointer is taken by value and moved on, so the wrapper keeps no share once it
// returns. A caller that moves its own pointer in gives its share away.
Platform::RoutineHandle AutoExtensions::AutoLerpColourTo(std::shared_ptr<Platform::Material> material,
                                                         Platform::Colour startColour, Platform::Colour endColour,
                                                         float duration, Ease ease, ColourCallback onValueChanged,
                                                         Callback finishedCallback, bool clamp, bool unscaledTime)
{
    return Run(QVGameplay::CoroutineUtils::LerpMaterialColour(std::move(material), startColour, endColour, duration,
                                                              std::move(ease), std::move(onValueChanged),
                                                              std::move(finishedCallback), clamp, unscaledTime));
}

Platform::RoutineHandle AutoExtensions::AutoLerpColourTo(Platform::Renderer& renderer, Platform::Colour startColour,
                                                         Platform::Colour endColour, float duration, Ease ease,
                                                         ColourCallback onValueChanged, Callback finishedCallback,
                                                         bool clamp, bool unscaledTime)
{
    return Run(QVGameplay::CoroutineUtils::LerpRendererColour(renderer, startColour, endColour, duration,
                                                              std::move(ease), std::move(onValueChanged),
                                                              std::move(finishedCallback), clamp, unscaledTime));
}

// The alpha overloads all call `LerpAlpha` and rely on the first argument's type to reach the
// right version; this one passes a `Graphic`.
Platform::RoutineHandle AutoExtensions::AutoLerpAlphaTo(Platform::Graphic& graphic, float startAlpha, float endAlpha,
                                                        float duration, Ease ease, FloatCallback onValueChanged,
                                                        Callback finishedCallback, bool clamp, bool unscaledTime)
{
    return Run(QVGameplay::CoroutineUtils::LerpAlpha(graphic, startAlpha, endAlpha, duration, std::move(ease),
                                                     std::move(onValueChanged), std::move(finishedCallback), clamp,
                                                     unscaledTime));
}

// As in the colour version, the share in the material is passed on. The alphas are handed over as
// given, with no range enforced here.
Platform::RoutineHandle AutoExtensions::AutoLerpAlphaTo(std::shared_ptr<Platform::Material> material, float startAlpha,
                                                        float endAlpha, float duration, Ease ease,
                                                        FloatCallback onValueChanged, Callback finishedCallback,
                                                        bool clamp, bool unscaledTime)
{
    return Run(QVGameplay::CoroutineUtils::LerpAlpha(std::move(material), startAlpha, endAlpha, duration,
                                                     std::move(ease), std::move(onValueChanged),
                                                     std::move(finishedCallback), clamp, unscaledTime));
}

Platform::RoutineHandle AutoExtensions::AutoLerpAlphaTo(Platform::Renderer& renderer, float startAlpha, float endAlpha,
                                                        float duration, Ease ease, FloatCallback onValueChanged,
                                                        Callback finishedCallback, bool clamp, bool unscaledTime)
{
    return Run(QVGameplay::CoroutineUtils::LerpAlpha(renderer, startAlpha, endAlpha, duration, std::move(ease),
                                                     std::move(onValueChanged), std::move(finishedCallback), clamp,
                                                     unscaledTime));
}

// The canvas group goes on by reference. `unscaledTime` is the caller's choice, which matters for
// a fade over a paused game.
Platform::RoutineHandle AutoExtensions::AutoLerpAlphaTo(Platform::CanvasGroup& canvasGroup, float startAlpha,
                                                        float endAlpha, float duration, Ease ease,
                                                        FloatCallback onValueChanged, Callback finishedCallback,
                                                        bool clamp, bool unscaledTime)
{
    return Run(QVGameplay::CoroutineUtils::LerpAlpha(canvasGroup, startAlpha, endAlpha, duration, std::move(ease),
                                                     std::move(onValueChanged), std::move(finishedCallback), clamp,
                                                     unscaledTime));
}

// Has no target object: the values reach the caller through `valueChangedCallback`. The parameter
// order differs from the other tweens, with the callbacks before the easing, which is a `Type`
// value and not an `Ease`. The closing false stands where the others pass `unscaledTime`, so
// callers cannot choose it here.
Platform::RoutineHandle AutoExtensions::AutoLerpTo(float startValue, float endValue, float duration,
                                                   FloatCallback valueChangedCallback, Callback finishedCallback,
                                                   QVGameplay::QVEase::Type type, bool clamp)
{
    return Run(QVGameplay::CoroutineUtils::LerpFloat(startValue, endValue, duration, std::move(valueChangedCallback),
                                                     std::move(finishedCallback), type, clamp, false));
}

}
