#pragma once

#include <memory>

#include <glm/vec3.hpp>

#include "gameplay/Tween/CoroutineUtils.h"
#include "platform/engine/Routine.h"
#include "platform/render/RenderTypes.h"

namespace QVCore::Utils
{

// Tween shortcuts: each starts one tween routine of `CoroutineUtils` on the process-wide
// `CoroutineHelper` (made when none exists), passing its arguments on unchanged, and returns the
// started routine's handle. The ease is an ease type or a designer curve (`TweenEase` takes either),
// so each shortcut serves both. The routines stop with the helper, never with the tweened target;
// a tween whose target is destroyed ends quietly at its next step. Main thread only.
class AutoExtensions
{
public:
    using Callback = QVGameplay::CoroutineUtils::Callback;
    using FloatCallback = QVGameplay::CoroutineUtils::FloatCallback;
    using VectorCallback = QVGameplay::CoroutineUtils::VectorCallback;
    using ColourCallback = QVGameplay::CoroutineUtils::ColourCallback;
    using Ease = QVGameplay::TweenEase;

    AutoExtensions() = delete;
    // World position.
    static Platform::RoutineHandle AutoMoveTo(Platform::Transform& transform, glm::vec3 origin, glm::vec3 target,
                                              float duration, Ease ease = {}, VectorCallback onValueChanged = {},
                                              Callback finishedCallback = {}, bool clamp = true,
                                              bool unscaledTime = false);
    // Local position.
    static Platform::RoutineHandle AutoMoveToLocal(Platform::Transform& transform, glm::vec3 origin, glm::vec3 target,
                                                   float duration, Ease ease = {}, VectorCallback onValueChanged = {},
                                                   Callback finishedCallback = {}, bool clamp = true,
                                                   bool unscaledTime = false);
    // Local scale.
    static Platform::RoutineHandle AutoScaleTo(Platform::Transform& transform, glm::vec3 startScale, glm::vec3 endScale,
                                               float duration, Ease ease = {}, VectorCallback onValueChanged = {},
                                               Callback finishedCallback = {}, bool clamp = true,
                                               bool unscaledTime = false);
    // World rotation towards Euler angles, progress driven by a speed.
    static Platform::RoutineHandle AutoRotate(Platform::Transform& transform, glm::vec3 targetRot, float rotationSpeed,
                                              Ease ease = {}, VectorCallback onValueChanged = {},
                                              Callback finishedCallback = {}, bool unscaledTime = false);
    // World rotation to Euler angles over a duration.
    static Platform::RoutineHandle AutoRotateTo(Platform::Transform& transform, glm::vec3 targetRot, float duration,
                                                Ease ease = {}, VectorCallback onValueChanged = {},
                                                Callback finishedCallback = {}, bool clamp = true,
                                                bool unscaledTime = false);
    // Local rotation to Euler angles over a duration.
    static Platform::RoutineHandle AutoRotateToLocal(Platform::Transform& transform, glm::vec3 targetRot,
                                                     float duration, Ease ease = {}, VectorCallback onValueChanged = {},
                                                     Callback finishedCallback = {}, bool clamp = true,
                                                     bool unscaledTime = false);
    // Colour of a UI graphic, a material or a renderer's material.
    static Platform::RoutineHandle AutoLerpColourTo(Platform::Graphic& graphic, Platform::Colour startColour,
                                                    Platform::Colour endColour, float duration, Ease ease = {},
                                                    ColourCallback onValueChanged = {}, Callback finishedCallback = {},
                                                    bool clamp = true, bool unscaledTime = false);
    static Platform::RoutineHandle AutoLerpColourTo(std::shared_ptr<Platform::Material> material,
                                                    Platform::Colour startColour, Platform::Colour endColour,
                                                    float duration, Ease ease = {}, ColourCallback onValueChanged = {},
                                                    Callback finishedCallback = {}, bool clamp = true,
                                                    bool unscaledTime = false);
    static Platform::RoutineHandle AutoLerpColourTo(Platform::Renderer& renderer, Platform::Colour startColour,
                                                    Platform::Colour endColour, float duration, Ease ease = {},
                                                    ColourCallback onValueChanged = {}, Callback finishedCallback = {},
                                                    bool clamp = true, bool unscaledTime = false);
    // Alpha of a UI graphic, a material, a renderer's material or a canvas group.
    static Platform::RoutineHandle AutoLerpAlphaTo(Platform::Graphic& graphic, float startAlpha, float endAlpha,
                                                   float duration, Ease ease = {}, FloatCallback onValueChanged = {},
                                                   Callback finishedCallback = {}, bool clamp = true,
                                                   bool unscaledTime = false);
    static Platform::RoutineHandle AutoLerpAlphaTo(std::shared_ptr<Platform::Material> material, float startAlpha,
                                                   float endAlpha, float duration, Ease ease = {},
                                                   FloatCallback onValueChanged = {}, Callback finishedCallback = {},
                                                   bool clamp = true, bool unscaledTime = false);
    static Platform::RoutineHandle AutoLerpAlphaTo(Platform::Renderer& renderer, float startAlpha, float endAlpha,
                                                   float duration, Ease ease = {}, FloatCallback onValueChanged = {},
                                                   Callback finishedCallback = {}, bool clamp = true,
                                                   bool unscaledTime = false);
    static Platform::RoutineHandle AutoLerpAlphaTo(Platform::CanvasGroup& canvasGroup, float startAlpha, float endAlpha,
                                                   float duration, Ease ease = {}, FloatCallback onValueChanged = {},
                                                   Callback finishedCallback = {}, bool clamp = true,
                                                   bool unscaledTime = false);
    // A plain float, always in game time; the ease is a type only.
    static Platform::RoutineHandle AutoLerpTo(float startValue, float endValue, float duration,
                                              FloatCallback valueChangedCallback, Callback finishedCallback = {},
                                              QVGameplay::QVEase::Type type = QVGameplay::QVEase::Type::LINEAR,
                                              bool clamp = true);
};

}
