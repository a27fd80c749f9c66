#pragma once

#include <algorithm>
#include <vector>

#include "game/Flow/GameManager.h"
#include "game/Flow/GameplayEvents.h"
#include "game/Flow/PathDistanceSource.h"
#include "game/Levels/LevelManager.h"
#include "game/Levels/LevelStage.h"
#include "platform/engine/Event.h"
#include "platform/engine/Time.h"
#include "platform/spline/SplineComponent.h"

namespace GameManagerTest
{

// A truck for the run loop's tests: it waits at the current stage's start until the countdown
// finishes, then drives along the path at a fixed speed (scaled time) while the run is under way,
// and goes back to the start at each reset. It stops at the path's end.
class StandInTruck : public PathDistanceSource
{
public:
    explicit StandInTruck(float metresPerSecond) : m_speed(metresPerSecond) {}

    float DistanceAlongSpline() const override { return m_distance; }
    bool Released() const { return m_released; }

    // Puts the truck at a relative position of the current stage's path and holds it there.
    void PlaceAt(float relative)
    {
        m_held = true;
        if (const Platform::SplineComponent* spline = Path())
        {
            m_distance = std::clamp(relative, 0.0f, 1.0f) * spline->Length();
            Follow(*spline);
        }
    }
    void Drive() { m_held = false; }

    void OnCreated() override
    {
        m_subscriptions.push_back(GameplayEvents::CountdownFinishedEvent.Connect([this] { m_released = true; }));
        m_subscriptions.push_back(GameplayEvents::RestartedGame.Connect([this] {
            m_released = false;
            m_distance = 0.0f;
            if (const Platform::SplineComponent* spline = Path())
            {
                Follow(*spline);
            }
        }));
    }
    void OnDestroyed() override { m_subscriptions.clear(); }

    void OnFrame() override
    {
        const GameManager* run = GameManager::Instance();
        const Platform::SplineComponent* spline = Path();
        if (spline == nullptr || run == nullptr || !run->gameplayStarted() || !m_released || m_held)
        {
            return;
        }
        m_distance = std::min(m_distance + m_speed * Platform::Time::DeltaTime(), spline->Length());
        Follow(*spline);
    }

private:
    static const Platform::SplineComponent* Path()
    {
        const LevelStage* stage = LevelManager::LevelStage();
        return stage != nullptr ? stage->Spline() : nullptr;
    }
    void Follow(const Platform::SplineComponent& spline)
    {
        GetTransform().SetPosition(spline.WorldPointAtDistance(m_distance));
    }

    float m_speed;
    float m_distance = 0.0f;
    bool m_released = false;
    bool m_held = false;
    std::vector<Platform::EventConnection> m_subscriptions;
};

}
