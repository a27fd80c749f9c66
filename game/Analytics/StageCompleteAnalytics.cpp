/*
 * Measures one stage attempt between the game-started signal and StageComplete. The start handler
 * resets the clock, the distance and the last position and opens the event; each frame adds the
 * truck's movement; completion writes the totals and closes the key. Level and stage are read at
 * the start, so progress saved before completion does not change what is reported.
 */
#include "game/Analytics/StageCompleteAnalytics.h"

#include <cmath>

#include "core/Analytics/Schemas/BaseSchema.h"
#include "game/Analytics/GameAnalyticsEvent.h"
#include "game/Flow/GameManager.h"
#include "game/Flow/GameplayEvents.h"
#include "gameplay/Progress/GameProgressManager.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

namespace
{

// The clock adds up frame deltas, so a stage of exactly 4 s in thirtieths can read 3.9999999999;
// a microsecond of slack keeps that rounding from costing a whole second.
constexpr double CLOCK_ROUNDING_SECONDS = 1e-6;

}

const char* StageCompleteAnalytics::StatusName(StageCompleteStatus status)
{
    switch (status)
    {
    case StageCompleteStatus::stage_complete:
        return "stage_complete";
    case StageCompleteStatus::level_complete:
        return "level_complete";
    case StageCompleteStatus::no_fuel:
        return "no_fuel";
    case StageCompleteStatus::crash:
        return "crash";
    }
    // Reached only by a value outside the enumeration, since each named status returns above.
    return "";
}

void StageCompleteAnalytics::OnCreated()
{
    Platform::Ref<StageCompleteAnalytics> self(this);
    m_gameStarted = GameplayEvents::GameStarted.Connect([self] {
        if (StageCompleteAnalytics* analytics = self.Get())
        {
            analytics->GameplayEvents_GameStarted();
        }
    });
}

void StageCompleteAnalytics::OnDestroyed()
{
    m_gameStarted.Disconnect();
}

bool StageCompleteAnalytics::TruckPosition(glm::vec3& position) const
{
    const Platform::SceneObject* truck = m_vehicle.Get();
    if (truck == nullptr)
    {
        const GameManager* run = GameManager::Exist() ? GameManager::Instance() : nullptr;
        truck = run != nullptr ? run->Vehicle() : nullptr;
    }
    if (truck == nullptr)
    {
        return false;
    }
    position = truck->GetTransform().Position();
    return true;
}

void StageCompleteAnalytics::GameplayEvents_GameStarted()
{
    m_startTime = Platform::Time::TimeSinceStartAsDouble();
    m_stageDistance = 0.0;
    // With no truck yet the flag is false, and the first frame that finds one only records its
    // position, so no jump from the origin is counted.
    m_hasLastVehiclePos = TruckPosition(m_lastVehiclePos);
    m_level = QVGameplay::GameProgressManager::CurrentLevel();
    m_stage = QVGameplay::GameProgressManager::CurrentStage();
    m_key = GameAnalyticsEvent::OpenWithLevelAndStage(EVENT_NAME);
}

// Adds up whether or not an event is open; the next start sets the sum back to zero.
void StageCompleteAnalytics::OnFrame()
{
    glm::vec3 position{0.0f};
    if (!TruckPosition(position))
    {
        // The last position is kept while the truck is missing, so the straight gap to where one
        // is next found is added in a single step.
        return;
    }
    if (m_hasLastVehiclePos)
    {
        // Each coordinate is widened before the subtraction, so the difference is not rounded to
        // float; a move of (3, 0, 4) adds 5.
        const double dx = static_cast<double>(position.x) - static_cast<double>(m_lastVehiclePos.x);
        const double dy = static_cast<double>(position.y) - static_cast<double>(m_lastVehiclePos.y);
        const double dz = static_cast<double>(position.z) - static_cast<double>(m_lastVehiclePos.z);
        m_stageDistance += std::sqrt(dx * dx + dy * dy + dz * dz);
    }
    m_lastVehiclePos = position;
    m_hasLastVehiclePos = true;
}

void StageCompleteAnalytics::StageComplete(StageCompleteStatus status)
{
    if (m_key == GameAnalyticsEvent::NO_KEY)
    {
        return;
    }
    if (const auto event = GameAnalyticsEvent::Get(m_key, EVENT_NAME))
    {
        const double seconds = Platform::Time::TimeSinceStartAsDouble() - m_startTime;
        event->SetIntParam(0, m_level);
        event->SetIntParam(1, m_stage);
        // The slack goes in before the truncation: 3.9999999999 becomes 4.0000009999 and is stored
        // as 4, while 3.5 still gives 3.
        event->SetIntParam(2, static_cast<std::int32_t>(std::trunc(seconds + CLOCK_ROUNDING_SECONDS)));
        event->SetIntParam(3, static_cast<std::int32_t>(std::trunc(m_stageDistance)));
        event->SetStringParam(0, StatusName(status));
    }
    // Closed even when the lookup gave no event, and the key is then cleared so that a second call
    // returns at the guard.
    GameAnalyticsEvent::Close(m_key);
    m_key = GameAnalyticsEvent::NO_KEY;
}
