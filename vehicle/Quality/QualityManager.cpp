/*
 * Adjusts render size and tree distance from a smoothed frame rate. Start-up restores the saved
 * values within bounds and applies them, and the frame loop then runs two independent timers whose
 * checks step one setting each. Smoothing uses unscaled time while the timers use scaled time, so
 * a time scale of 0 stops the checks but not the measurement. Start-up must come first, because
 * the steps are bounded by the screen size it records.
 */
#include "vehicle/Quality/QualityManager.h"

#include <algorithm>
#include <cmath>

#include "core/Quorvin.h"
#include "game/SaveData/BucketGameplay.h"
#include "platform/engine/Application.h"
#include "platform/engine/Time.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/RenderService.h"
#include "platform/render/Screen.h"
#include "platform/terrain/Terrain.h"
#include "vehicle/Quality/RenderTextureSetup.h"

namespace
{

// Rounding to the nearest integer with halves to the even neighbour (the default rounding mode).
std::int32_t Nearest(float value)
{
    // A screen height of 1125 halves to 562.5 and gives 562, while 607.5 gives 608.
    return static_cast<std::int32_t>(std::nearbyint(value));
}

void ApplyToRenderTexture(const Platform::Resolution& resolution)
{
    if (RenderTextureSetup* setup = RenderTextureSetup::Instance())
    {
        setup->SetNewRTSize(resolution);
    }
}

}

void QualityManager::OnStart()
{
    Platform::Application* app = Platform::Application::Current();
    m_defaultResolution = app->Service<Platform::Screen>().CurrentResolution();
    const std::int32_t halfWidth = Nearest(static_cast<float>(m_defaultResolution.width) * 0.5f);
    const std::int32_t halfHeight = Nearest(static_cast<float>(m_defaultResolution.height) * 0.5f);
    // A size saved on another screen (or edited) is brought back between half and full size.
    m_currentResolution.width = std::clamp(Quorvin::GetInt(BucketGameplay::SCREEN_RESOLUTION_WIDTH, halfWidth),
                                           std::min(halfWidth, m_defaultResolution.width), m_defaultResolution.width);
    // std::clamp requires a lower bound no greater than the upper one, which the inner min
    // guarantees.
    m_currentResolution.height =
        std::clamp(Quorvin::GetInt(BucketGameplay::SCREEN_RESOLUTION_HEIGHT, halfHeight),
                   std::min(halfHeight, m_defaultResolution.height), m_defaultResolution.height);
    m_currentResolution.refreshRate = 0;
    ApplyToRenderTexture(m_currentResolution);

    ApplyTreeDistance(Quorvin::GetFloat(BucketGameplay::TREE_DISTANCE, TREE_DISTANCE_MIN));

    const Platform::RenderService* render = Platform::RenderService::Current();
    // Without a render service the memory size is unknown and the quality level stays as it is.
    if (render != nullptr && render->GraphicsMemorySizeMb() <= GRAM_BENCHMARK)
    {
        app->Service<Platform::QualitySettings>().SetQualityLevel(0, true);
    }
}

void QualityManager::OnFrame()
{
    // Moves the average a tenth of the way to the new frame time: from 0.020 s, one 0.040 s frame
    // gives 0.022 s, or about 45 frames per second, so a single hitch hardly counts. The average
    // starts at 0, so the rate reads too high at first; at a steady frame time it takes 22 frames
    // to cover 90 percent of the gap.
    m_deltaTime += (Platform::Time::UnscaledDeltaTime() - m_deltaTime) * FRAME_TIME_SMOOTHING;
    m_fps = 1.0f / m_deltaTime;

    const float delta = Platform::Time::DeltaTime();
    m_resolutionWait += delta;
    if (m_resolutionWait >= m_fpsCheckDelay)
    {
        // The timer restarts from 0 and drops any excess, so one long frame causes a single check,
        // not a burst.
        m_resolutionWait = 0.0f;
        CheckForRes();
    }
    m_treeWait += delta;
    if (m_treeWait >= m_fpsCheckDelay * 0.5f)
    {
        m_treeWait = 0.0f;
        // Stage terrains come and go under the manager (finding them walks the scenes, so not every
        // frame): one loaded since the last check gets the current distance.
        ApplyTreeDistance(m_treeDistance);
        CheckForTrees();
    }
}

void QualityManager::CheckForRes()
{
    // With the defaults, a rate from 25 to 30 changes nothing. This gap keeps the size from
    // stepping back and forth around a single threshold.
    if (m_fps < m_fpsToSwithResolution)
    {
        DeRez(true);
    }
    else if (m_fps > m_fpsToSwithResolution + INCREASE_THRESHOLD)
    {
        DeRez(false);
    }
}

void QualityManager::DeRez(bool down)
{
    const float defaultWidth = static_cast<float>(m_defaultResolution.width);
    const float defaultHeight = static_cast<float>(m_defaultResolution.height);
    if (down)
    {
        m_currentResolution.width = Nearest(static_cast<float>(m_currentResolution.width) * 0.75f);
        m_currentResolution.height = Nearest(static_cast<float>(m_currentResolution.height) * 0.75f);
        // The width alone decides when the floor is reached, and both sides are then set together,
        // which removes rounding drift between them. On a 1920x1080 screen the steps are 1440x810,
        // 1080x608, then 960x540, because 810 would fall below half the width.
        if (defaultWidth * 0.5f >= static_cast<float>(m_currentResolution.width))
        {
            m_currentResolution.width = Nearest(defaultWidth * 0.5f);
            m_currentResolution.height = Nearest(defaultHeight * 0.5f);
        }
    }
    else
    {
        m_currentResolution.width = Nearest(static_cast<float>(m_currentResolution.width) * 1.25f);
        m_currentResolution.height = Nearest(static_cast<float>(m_currentResolution.height) * 1.25f);
        // The ceiling works the same way: from 960x540 the steps are 1200x675, 1500x844,
        // 1875x1055, then exactly 1920x1080. The sizes going up therefore differ from those going
        // down.
        if (m_currentResolution.width >= m_defaultResolution.width)
        {
            m_currentResolution.width = m_defaultResolution.width;
            m_currentResolution.height = m_defaultResolution.height;
        }
    }
    Quorvin::SetInt(BucketGameplay::SCREEN_RESOLUTION_WIDTH, m_currentResolution.width);
    Quorvin::SetInt(BucketGameplay::SCREEN_RESOLUTION_HEIGHT, m_currentResolution.height);
    // At either limit the unchanged size is still saved and handed on again.
    ApplyToRenderTexture(m_currentResolution);
}

void QualityManager::CheckForTrees()
{
    // The step starts from the saved distance, not from the member, so a value saved elsewhere
    // since the last check is taken up here.
    float distance = Quorvin::GetFloat(BucketGameplay::TREE_DISTANCE, TREEE_DISTANCE_MAX);
    if (m_fps < m_fpsToCullFoliage)
    {
        distance -= TREE_REDUCTION;
    }
    else if (m_fps > m_fpsToCullFoliage + INCREASE_THRESHOLD)
    {
        distance += TREE_REDUCTION;
    }
    else
    {
        // Inside the dead band, 20 to 25 with the defaults, nothing is saved or applied.
        return;
    }
    // Clamping after the step allows a shorter last one: 55 lowered by 10 gives 45, which becomes
    // 50.
    distance = std::clamp(distance, TREE_DISTANCE_MIN, TREEE_DISTANCE_MAX);
    Quorvin::SetFloat(BucketGameplay::TREE_DISTANCE, distance);
    Quorvin::Save();
    ApplyTreeDistance(distance);
}

void QualityManager::ApplyTreeDistance(float distance)
{
    m_treeDistance = distance;
    for (Platform::Terrain* terrain : Platform::Terrain::ActiveTerrains())
    {
        // This runs at every tree check, so terrains that already hold the distance are left
        // alone.
        if (terrain->TreeDistance() != distance)
        {
            terrain->SetTreeDistance(distance);
        }
    }
}
