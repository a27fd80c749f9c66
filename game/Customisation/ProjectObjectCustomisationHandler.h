#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"

// Turns the progress-reward flow's cosmetic unlocks into unlocks of the truck's catalogue: an id
// this catalogue has in a category marked `progressReward` is unlocked and equipped as
// `PROGRESSION`; every other id is ignored. Main thread only.
class ProjectObjectCustomisationHandler : public Platform::Component
{
public:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    static void UnlockManager_CosmeticUnlocked(const std::string& clientID);

    Platform::EventConnection m_cosmeticUnlocked;
};
