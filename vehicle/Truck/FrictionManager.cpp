/*
 * Samples tyre friction formulas into curves and hands them out by preset name. At start a routine
 * builds the fallback curve first and the full table after a delay, so a look-up in between gets
 * the fallback. Each build raises a generation counter, by which holders of older curves notice
 * that they must fetch again.
 */
#include "vehicle/Truck/FrictionManager.h"

#include <cmath>
#include <vector>

#include "game/Config/AssetsConfig.h"
#include "platform/vehiclephysics/SurfacePreset.h"
#include "vehicle/Truck/VehiclePresets.h"

void FrictionManager::Init()
{
    // Upgrades are not meant to change the curves: the upgrade factor stays 1 for the whole run.
}

void FrictionManager::SetGroundDetectionPreset(std::shared_ptr<const Platform::GroundDetectionPreset> preset)
{
    m_groudDetectionPreset = std::move(preset);
}

void FrictionManager::SetFallbackFrictionPreset(std::shared_ptr<const Platform::FrictionPreset> preset)
{
    m_fallbackFrictionPreset = std::move(preset);
}

void FrictionManager::OnStart()
{
    StartRoutine(FirstRunCO());
}

Platform::Routine FrictionManager::FirstRunCO()
{
    GenerateFallbackData();
    co_await Platform::WaitSeconds{TABLE_DELAY_SECONDS};
    GenerateAllPossibleCurvesForRace();
}

// Falls back both before the table exists and for a name it lacks. The returned struct shares
// ownership of its curve, so a rebuilt table entry leaves curves already handed out alive.
FrictionManager::FrictionData FrictionManager::GetFrictionDataFromKey(const std::string& key) const
{
    if (m_hasTable && !m_frictionDatas.empty())
    {
        if (const auto found = m_frictionDatas.find(key); found != m_frictionDatas.end())
        {
            return found->second;
        }
    }
    return m_fallbackData;
}

// The "magic formula" tyre model, with x, y, z, w of the vector as B, C, D, E. With B = 10, C = 2,
// D = 1, E = 0 and slip 0.1, atan(1) is a quarter of pi, doubled it is half of pi, and its sine
// gives the peak 1.
float FrictionManager::GetFrictionValue(float slip, glm::vec4 p) const
{
    const float B = p.x;
    const float C = p.y;
    const float D = p.z;
    const float E = p.w;
    const float bx = B * slip;
    return m_wheelsUpgradeValue * D * std::sin(C * std::atan(bx - E * (bx - std::atan(bx))));
}

std::shared_ptr<Platform::AnimationCurve> FrictionManager::UpdateFrictionCurve(glm::vec4 BCDE) const
{
    std::vector<Platform::Keyframe> keys;
    keys.reserve(CURVE_KEY_COUNT);
    float x = 0.0f;
    for (int i = 0; i < CURVE_KEY_COUNT; ++i)
    {
        keys.emplace_back(x, GetFrictionValue(x, BCDE));
        // The short step holds through i = 10, which puts key 11 at 0.22 and key 19 at 0.22 + 8 *
        // 0.1 = 1.02.
        x += i <= 10 ? 0.02f : 0.1f;
    }
    auto curve = std::make_shared<Platform::AnimationCurve>(std::move(keys));
    // Runs after all keys are in, since smoothing a key needs its neighbours.
    for (int i = 0; i < curve->Length(); ++i)
    {
        curve->SmoothTangents(i, 0.0f);
    }
    return curve;
}

FrictionManager::FrictionData
FrictionManager::GenerateFrictionDataFromPreset(const Platform::FrictionPreset& frictionPreset) const
{
    return {UpdateFrictionCurve(frictionPreset.coefficients), GetFrictionZ(frictionPreset)};
}

// D bounds the sine in the formula, so the peak is taken from the coefficient and not searched for
// in the sampled curve.
float FrictionManager::GetFrictionZ(const Platform::FrictionPreset& frictionPreset) const
{
    return frictionPreset.coefficients.z * m_wheelsUpgradeValue;
}

void FrictionManager::GenerateFallbackData()
{
    if (!m_fallbackFrictionPreset)
    {
        m_fallbackFrictionPreset = VehiclePresets::FallbackFrictionPreset();
    }
    if (m_fallbackFrictionPreset)
    {
        m_fallbackData = GenerateFrictionDataFromPreset(*m_fallbackFrictionPreset);
        ++m_generation;
    }
}

void FrictionManager::GenerateAllPossibleCurvesForRace()
{
    std::vector<std::shared_ptr<const Platform::GroundDetectionPreset>> presets;
    // A preset set by the scene replaces the config's two; they are not merged.
    if (m_groudDetectionPreset)
    {
        presets.push_back(m_groudDetectionPreset);
    }
    else if (const std::shared_ptr<AssetsConfig> config = AssetsConfig::Instance())
    {
        VehiclePresets::Register();
        presets.push_back(config->AllGrippyPreset());
        presets.push_back(config->SurfaceDeformationPreset());
    }
    // Holds even when no preset yields an entry; look-ups then still end at the fallback.
    m_hasTable = true;
    for (const auto& preset : presets)
    {
        if (!preset)
        {
            continue;
        }
        for (const Platform::SurfaceMap& map : preset->surfaceMaps)
        {
            if (map.surfacePreset && map.surfacePreset->frictionPreset)
            {
                const Platform::FrictionPreset& friction = *map.surfacePreset->frictionPreset;
                m_frictionDatas[friction.name] = GenerateFrictionDataFromPreset(friction);
            }
        }
    }
    ++m_generation;
}
