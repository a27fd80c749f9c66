#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/Component.h"

namespace QVGameplay
{

// One participant of the live ranking: a name, points and whether it is the local player. It joins
// `Ranking` when created and leaves it when destroyed; every change of points marks the ranking for
// its once-a-frame re-sort. Main thread only.
class RankedPlayer : public Platform::Component
{
public:
    // Sets both and the points to 0.
    void Init(const std::string& name, bool isLocalPlayer);
    void ChangeName(const std::string& name) { m_name = name; }
    void AddPoints(std::int32_t points);
    void SetPoints(std::int32_t points);
    // Points 0 without a re-sort.
    void Reset() { m_points = 0; }

    const std::string& Name() const { return m_name; }
    const std::string& GetName() const { return m_name; }
    std::int32_t Points() const { return m_points; }
    bool IsLocalPlayer() const { return m_isLocalPlayer; }

    void OnCreated() override;
    void OnDestroyed() override;

private:
    std::int32_t m_points = 0;
    std::string m_name;
    bool m_isLocalPlayer = false;
};

}
