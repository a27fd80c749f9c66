/*
 * Adds experience, announces the result and, with saving on, stores it. `GiveXP` lets the
 * `Experience` decide on a level-up, sends the events and writes the values that `Restore` later
 * reads back. All of it goes through `m_xp`; while that is empty, nothing is given or restored and
 * the getters return 0.
 */
#include "gameplay/Experience/ExperienceManager.h"

#include "core/Quorvin.h"

namespace QVGameplay
{

void ExperienceManager::Init()
{
    Experience* xp = GetComponent<Experience>();
    if (xp == nullptr)
    {
        xp = Owner().AddComponent<Experience>();
    }
    m_xp = xp;
    // Needs `m_xp`, set just above. Saving turned on before this point could restore nothing yet,
    // so the restore happens here.
    if (m_saveBetweenBoots)
    {
        Restore();
    }
}

void ExperienceManager::SetSaveBetweenBoots(bool save)
{
    const bool turnedOn = save && !m_saveBetweenBoots;
    m_saveBetweenBoots = save;
    if (turnedOn)
    {
        Restore();
    }
}

void ExperienceManager::Restore()
{
    if (Experience* xp = m_xp.Get())
    {
        xp->Init(Quorvin::GetInt(CURRENT_LEVEL, 0), Quorvin::GetInt(CURRENT_XP, 0));
    }
}

void ExperienceManager::GiveXP(std::int32_t xp)
{
    Experience* experience = m_xp.Get();
    if (experience == nullptr)
    {
        return;
    }
    if (experience->GiveXP(xp))
    {
        // Sent before the progress event; a listener that reads the manager here already gets the
        // new level and its progress.
        SendLevelUpEvent(experience->Level(), experience->GetReward(experience->Level()));
        if (m_saveBetweenBoots)
        {
            Quorvin::SetInt(CURRENT_LEVEL, experience->Level());
        }
    }
    SendXPChangedEvent(experience->CurrentXPNormalized());
    if (m_saveBetweenBoots)
    {
        Quorvin::SetInt(CURRENT_XP, experience->CurrentXP());
    }
}

std::int32_t ExperienceManager::Level() const
{
    const Experience* xp = m_xp.Get();
    return xp != nullptr ? xp->Level() : 0;
}

std::int32_t ExperienceManager::CurrentXP() const
{
    const Experience* xp = m_xp.Get();
    return xp != nullptr ? xp->CurrentXP() : 0;
}

std::int32_t ExperienceManager::MaxLevel() const
{
    const Experience* xp = m_xp.Get();
    return xp != nullptr ? xp->MaxLevel() : 0;
}

float ExperienceManager::CurrentXPNormalized() const
{
    const Experience* xp = m_xp.Get();
    return xp != nullptr ? xp->CurrentXPNormalized() : 0.0f;
}

}
