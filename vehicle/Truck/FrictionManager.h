#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include <glm/vec4.hpp>

#include "core/Utils/MonoSingleton.h"
#include "platform/engine/AnimationCurve.h"
#include "platform/engine/Routine.h"
#include "platform/vehiclephysics/FrictionPreset.h"
#include "platform/vehiclephysics/GroundDetectionPreset.h"

// The tyre friction curves of one run of the game: one curve per friction preset that the
// ground-detection preset can select, keyed by the preset's name, and a fallback curve. Built once:
// the fallback at the first frame, the table 3 s of game time later. Each build raises
// `Generation()`, so that wheels which fetched earlier fetch again (the truck watches it).
//
// Scene references default, when the scene sets none, to the fallback preset of `VehiclePresets`
// and to the union of both of `AssetsConfig`'s ground-detection presets. Main thread only;
// `GetFrictionDataFromKey` only looks up and may run inside the physics step.
class FrictionManager : public QVCore::Utils::MonoSingleton<FrictionManager>
{
public:
    static constexpr float TABLE_DELAY_SECONDS = 3.0f;
    static constexpr int CURVE_KEY_COUNT = 20;

    // A curve of slip (0 .. 1.02, clamped beyond) to the friction force factor, and its peak value.
    // A missing curve means no friction forces.
    struct FrictionData
    {
        std::shared_ptr<const Platform::AnimationCurve> animationCurve;
        float frictionBaseValue = 0.0f;
    };

    void SetGroundDetectionPreset(std::shared_ptr<const Platform::GroundDetectionPreset> preset);
    void SetFallbackFrictionPreset(std::shared_ptr<const Platform::FrictionPreset> preset);

    // The table's entry for `key`, else the fallback (no curve before the first frame).
    FrictionData GetFrictionDataFromKey(const std::string& key) const;
    FrictionData GenerateFrictionDataFromPreset(const Platform::FrictionPreset& frictionPreset) const;
    // 20 keys of the tyre curve at 0, 0.02 .. 0.22, then 0.32 .. 1.02, tangents smoothed.
    std::shared_ptr<Platform::AnimationCurve> UpdateFrictionCurve(glm::vec4 BCDE) const;
    float GetFrictionValue(float slip, glm::vec4 p) const;
    void GenerateFallbackData();
    // Builds the table (or adds to it) from the ground-detection presets; later maps of the same
    // friction preset name win.
    void GenerateAllPossibleCurvesForRace();
    float GetFrictionZ(const Platform::FrictionPreset& frictionPreset) const;

    bool HasTable() const { return m_hasTable; }
    // Raised by every change of the table or the fallback; 0 before either exists.
    std::uint64_t Generation() const { return m_generation; }

    void OnStart() override;

protected:
    void Init() override;

private:
    Platform::Routine FirstRunCO();

    std::shared_ptr<const Platform::GroundDetectionPreset> m_groudDetectionPreset;
    std::shared_ptr<const Platform::FrictionPreset> m_fallbackFrictionPreset;
    float m_wheelsUpgradeValue = 1.0f;
    std::unordered_map<std::string, FrictionData> m_frictionDatas;
    bool m_hasTable = false;
    FrictionData m_fallbackData;
    std::uint64_t m_generation = 0;
};
