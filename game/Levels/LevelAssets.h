#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/Levels/LevelScriptable.h"
#include "game/Levels/LevelThemeSO.h"
#include "game/Levels/StagesScriptable.h"

// One level file of "Levels/Levels": the level's record as shipped, its theme's resource path and
// its scenes. Text form:
//   {"level": {"client_id": "1", "base_fuel": 20, ...}, "theme": "Levels/Themes/Meadow",
//    "stageScenes": ["Level1Stage1", ...], "occlusionCullingScene": "Level1Lighting"}
// The stages' client id is the level's.
struct LevelAssetFile
{
    std::shared_ptr<ProjectLevel> level;
    std::string themePath;
    std::shared_ptr<StagesScriptable> stages;
};

// Reading and registering the game's level and theme data assets. Main thread only, except the two
// parsers, which touch nothing shared.
namespace LevelAssets
{

constexpr const char* LEVELS_FOLDER = "Levels/Levels";
constexpr const char* THEMES_FOLDER = "Levels/Themes";

// None for text that is not a JSON table, has no "level" table or gives the level no client id.
// Entries of the wrong type are left out (a scene name that is not text, for instance).
std::optional<LevelAssetFile> ParseLevel(std::string_view text);
// Null for text that is not a JSON table; missing fields keep their defaults.
std::shared_ptr<LevelThemeSO> ParseTheme(std::string_view name, std::string_view text);

// The resource paths of the level files, in path order.
std::vector<std::string> LevelPaths();

// Registers every level file as a `LevelAssetFile` data asset and every theme it names as a
// `LevelThemeSO`, under their resource paths, for the current application. Files that do not parse
// register nothing. Registering again replaces the factories.
void Register();

// The level data in path order, as `LevelDataManager` holds it: the levels (with their themes
// loaded) and their stage lists. Needs `Register` first; levels whose asset is missing are skipped.
void Load(std::vector<std::shared_ptr<LevelScriptable>>& levels,
          std::vector<std::shared_ptr<StagesScriptable>>& stagesPerLevel);

}
