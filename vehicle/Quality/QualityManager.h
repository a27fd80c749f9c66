#pragma once

#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/render/RenderTypes.h"

// Keeps the frame rate up on weak devices: measures a smoothed frame rate and, once per check,
// steps the off-screen render size (between half and full screen, by 0.75 down and 1.25 up) and the
// terrain tree distance (by TREE_REDUCTION within [TREE_DISTANCE_MIN, TREEE_DISTANCE_MAX]). Both are
// saved, and start-up applies what the last run left. On devices with at most GRAM_BENCHMARK MB of
// graphics memory the engine quality level is forced to 0 once per start.
//
// Each frame: the smoothing of the real frame time, then the two checks, each waiting its period
// in scaled time (render size every m_fpsCheckDelay, trees every half of it). Main thread only.
class QualityManager : public Platform::Component
{
public:
    static constexpr std::int32_t GRAM_BENCHMARK = 1024;  // MB
    static constexpr float TREEE_DISTANCE_MAX = 280.0f;   // metres
    static constexpr float TREE_DISTANCE_MIN = 50.0f;     // metres
    static constexpr float TREE_REDUCTION = 10.0f;        // metres per step
    static constexpr float INCREASE_THRESHOLD = 5.0f;     // frames per second of dead band
    static constexpr float FRAME_TIME_SMOOTHING = 0.1f;   // share of a new frame time per frame

    float m_fpsCheckDelay = 1.0f;          // seconds between render size checks, > 0
    float m_fpsToSwithResolution = 25.0f;  // frames per second
    float m_fpsToCullFoliage = 20.0f;      // frames per second

    // One render-size step down (true) or up (false), saved and applied to the off-screen image.
    void DeRez(bool down);
    // One periodic check of each kind, as the frame loop runs them when their period is up.
    void CheckForRes();
    void CheckForTrees();

    const Platform::Resolution& DefaultResolution() const { return m_defaultResolution; }
    const Platform::Resolution& CurrentResolution() const { return m_currentResolution; }
    float SmoothedDeltaTime() const { return m_deltaTime; }
    float Fps() const { return m_fps; }
    // The distance the terrains are given; a terrain that comes later (a stage loaded after the
    // start) is given it at the next tree check.
    float TreeDistance() const { return m_treeDistance; }

    void OnStart() override;
    void OnFrame() override;

private:
    void ApplyTreeDistance(float distance);

    Platform::Resolution m_defaultResolution;
    Platform::Resolution m_currentResolution;
    float m_deltaTime = 0.0f;
    float m_fps = 0.0f;
    float m_resolutionWait = 0.0f;  // seconds of scaled time since the last render size check
    float m_treeWait = 0.0f;        // the same for trees
    float m_treeDistance = TREE_DISTANCE_MIN;
};
