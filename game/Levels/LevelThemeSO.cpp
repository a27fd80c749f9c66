/*
 * Works out a theme's lock state and name afresh on each call; default-unlocked themes skip the
 * saved-flag lookup.
 */
#include "game/Levels/LevelThemeSO.h"

#include "core/Quorvin.h"
#include "game/SaveData/BucketGameplay.h"

bool LevelThemeSO::IsUnlocked() const
{
    return unlockedByDefault || Quorvin::GetBool(BucketGameplay::WORLD_THEMES, false, name);
}

std::string LevelThemeSO::LocalisedThemeName() const
{
    return Quorvin::GetLocalisedText(localisedKey);
}
