#pragma once

#include <string>

// The look of a level: its icon, whether it is open from the start, whether its ground deforms
// under the wheels, its name's localisation key and its lighting asset. `name` is the asset's own
// name and keys the saved unlock. Main thread only.
class LevelThemeSO
{
public:
    std::string name;
    std::string displayIcon;  // sprite resource path
    bool unlockedByDefault = false;
    bool surfaceDeformationEnabled = false;
    std::string localisedKey;
    std::string lightingData;  // lighting asset resource path

    // Open by default, or the saved "WORLD_THEMES" flag under the theme's name (false when unsaved).
    bool IsUnlocked() const;
    std::string LocalisedThemeName() const;
};
