#pragma once

#include <cstdint>
#include <string_view>

#include "core/Utils/MonoSingleton.h"
#include "gameplay/Experience/Experience.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"

namespace QVGameplay
{

// Gives experience through the `Experience` of its object (one is added when the object has none),
// announces level-ups and progress, and with `SetSaveBetweenBoots` keeps the level and the XP count
// in the saved values "current_level" and "current_xp" of the game's bucket. Main thread only.
class ExperienceManager : public QVCore::Utils::MonoSingleton<ExperienceManager>
{
public:
    static constexpr std::string_view CURRENT_LEVEL = "current_level";
    static constexpr std::string_view CURRENT_XP = "current_xp";

    // The normalised progress through the current level, after every `GiveXP`.
    static constinit inline Platform::Event<float> XPChanged;
    // The new 0-based level and the reward of its entry.
    static constinit inline Platform::Event<std::int32_t, std::int32_t> LevelUp;

    // Turning saving on restores the saved level and XP at once (as the set-up does when the scene
    // set the switch before it).
    void SetSaveBetweenBoots(bool save);
    bool SaveBetweenBoots() const { return m_saveBetweenBoots; }

    void GiveXP(std::int32_t xp);

    static void SendXPChangedEvent(float normalizedValue) { XPChanged.Send(normalizedValue); }
    static void SendLevelUpEvent(std::int32_t newValue, std::int32_t reward) { LevelUp.Send(newValue, reward); }

    // Those of its `Experience`; 0 when it is gone.
    std::int32_t Level() const;
    std::int32_t CurrentXP() const;
    std::int32_t MaxLevel() const;
    float CurrentXPNormalized() const;
    Experience* GetExperience() const { return m_xp.Get(); }

protected:
    void Init() override;

private:
    void Restore();

    bool m_saveBetweenBoots = false;
    Platform::Ref<Experience> m_xp;
};

}
