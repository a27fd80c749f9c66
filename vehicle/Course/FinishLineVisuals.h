#pragma once

#include <memory>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/render/Material.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/WorldTextRenderer.h"

namespace Platform
{
class Collider;
}

// The finish line's fade: the first trigger contact by a collider with the vehicle controller on
// itself or a parent starts a fade of `m_fadeDuration` seconds (scaled time, one step a frame) that
// takes the force field's "_AlphaMult", the sprites and the text from their start values to 0. It
// fades once; later contacts do nothing. Destroying it puts the shared force-field material back at
// its start value, so the next load of the stage shows it again. Main thread only.
class FinishLineVisuals : public Platform::Component
{
public:
    static constexpr float ALPHA_0 = 0.0f;
    static constexpr const char* MAT_ALPHA_VAR = "_AlphaMult";

    // A sprite and the alpha its fade starts from (scene data; `Init` reads the current one).
    struct SpriteRendererFade
    {
        Platform::Ref<Platform::SpriteRenderer> spriteRenderer;
        float startAlpha = 1.0f;

        void Init();
    };

    float m_fadeDuration = 1.0f;                // seconds; 0 or less fades at the first step
    float m_forceFieldStartAlphaMult = 0.521f;  // negative: the material is left alone
    std::vector<SpriteRendererFade> m_spriteRenderers;
    Platform::Ref<Platform::WorldTextRenderer> m_text;
    std::shared_ptr<Platform::Material> m_forceFieldMat;

    bool FadeStarted() const { return !m_fadeRoutine.IsEmpty(); }

    void OnTriggerEnter(Platform::Collider& other) override;
    void OnDestroyed() override;

    Platform::Routine HideRoutine();

private:
    Platform::RoutineHandle m_fadeRoutine;
};
