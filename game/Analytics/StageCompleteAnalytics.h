#pragma once

#include <cstdint>

#include <glm/vec3.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"

// The "level_end" event of one stage attempt: opened on `GameStarted` with the saved level and
// stage, it adds up each frame the straight distance the truck moved since the frame before (so a
// respawn jump counts) and is sent by `StageComplete` with the seconds of game time and the metres
// driven, both truncated towards zero, and the status name. A last-chance recovery goes on within
// the same event; a new `GameStarted` opens a new one. The run loop adds it to its own object and
// reads the truck through itself; without a run loop or truck nothing is added up. Main thread
// only.
class StageCompleteAnalytics : public Platform::Component
{
public:
    static constexpr const char* EVENT_NAME = "level_end";

    enum class StageCompleteStatus : std::int32_t
    {
        stage_complete = 0,
        level_complete = 1,
        no_fuel = 2,
        crash = 3,
    };

    static const char* StatusName(StageCompleteStatus status);

    // Fills and sends the open event; nothing when none is open (no `GameStarted` since the last
    // call), so a stage ends at most once in the stream.
    void StageComplete(StageCompleteStatus status);

    // The truck to measure; while none is set (or it is gone), the run loop's truck.
    void SetVehicle(Platform::SceneObject* truck) { m_vehicle = truck; }

    // Metres driven in the open attempt.
    double StageDistance() const { return m_stageDistance; }

    void OnCreated() override;
    void OnFrame() override;
    void OnDestroyed() override;

private:
    void GameplayEvents_GameStarted();
    bool TruckPosition(glm::vec3& position) const;

    // Game time (scaled seconds since start) at the attempt's start; kept in double so that a long
    // session does not cost the stage time its seconds.
    double m_startTime = 0.0;
    // Summed in double from the float positions: a straight run then adds up to exactly its length
    // whatever the frame rate, where a float sum loses the last metre to rounding.
    double m_stageDistance = 0.0;
    glm::vec3 m_lastVehiclePos{0.0f};
    bool m_hasLastVehiclePos = false;
    std::int32_t m_key = -1;
    std::int32_t m_level = 0;
    std::int32_t m_stage = 0;
    Platform::Ref<Platform::SceneObject> m_vehicle;
    Platform::EventConnection m_gameStarted;
};
