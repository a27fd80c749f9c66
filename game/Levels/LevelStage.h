#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/spline/SplineComponent.h"

// The component on a root object of every stage scene: the stage's path, how deep its mud is and
// whether its lighting scene's occlusion culling applies. The run loop, the truck and the prompts read
// it through `LevelManager::LevelStage`. Main thread only.
class LevelStage : public Platform::Component
{
public:
    static constexpr float DEFAULT_MUD_DEPTH = 0.6f;  // metres

    // How deep the wheels sink in this stage's mud, metres (0 or more).
    float MudDepth() const { return m_mudDepth; }
    void SetMudDepth(float metres) { m_mudDepth = metres; }

    // The stage path; null when none was set or its object was destroyed. Valid for this frame only:
    // keep the component's handle, not the pointer.
    Platform::SplineComponent* Spline() const { return m_spline.Get(); }
    void SetSpline(Platform::SplineComponent* spline) { m_spline = spline; }

    bool OcclusionCullingEnabled() const { return m_occlusionCullingEnabled; }
    void SetOcclusionCullingEnabled(bool enabled) { m_occlusionCullingEnabled = enabled; }

    // Switches shadow casting and reflection-probe use off on every terrain of the loaded scenes,
    // active or not. Runs when a stage is first enabled; safe to call again.
    static void ApplyTerrainOptimizations();

    void OnEnabled() override;

private:
    float m_mudDepth = DEFAULT_MUD_DEPTH;
    Platform::Ref<Platform::SplineComponent> m_spline;
    bool m_occlusionCullingEnabled = true;
    bool m_optimised = false;
};
