/*
 * Turns level and theme JSON files into shared objects and makes them available through the
 * resource system. `Register` reads and parses the files and registers a factory for each valid
 * one; `Load` then fetches those assets and splits them into two lists. `Register` therefore has
 * to run before `Load`, which parses nothing itself. A file that cannot be parsed is skipped
 * rather than stopping the rest.
 */
#include "game/Levels/LevelAssets.h"

#include <utility>

#include "backend/JSON.h"
#include "platform/engine/Resources.h"

namespace
{

// The returned table lives inside `holder`, so the caller must keep `holder` alive and unchanged
// while using it. Null means that decoding failed or that the top-level value is not a table.
const Dynamic::Table* DecodeTable(std::string_view text, Dynamic& holder)
{
    bool success = false;
    holder = QVServer::JSON::JsonDecode(text, success);
    return success ? holder.AsTable() : nullptr;
}

// A value of another type is treated like a missing one. The result is a copy, so it stays valid
// after the decoded data is gone.
std::string TextOr(const Dynamic::Table& table, std::string_view key, std::string_view fallback = {})
{
    const Dynamic* value = table.Find(key);
    return std::string(value != nullptr && value->IsString() ? value->AsString() : fallback);
}

bool BoolOr(const Dynamic::Table& table, std::string_view key, bool fallback)
{
    const Dynamic* value = table.Find(key);
    return value != nullptr ? value->AsBool(fallback) : fallback;
}

std::shared_ptr<LevelThemeSO> LoadTheme(const std::string& path)
{
    return path.empty() ? nullptr : Platform::Resources::LoadAsset<LevelThemeSO>(path);
}

}

namespace LevelAssets
{

std::optional<LevelAssetFile> ParseLevel(std::string_view text)
{
    Dynamic decoded;
    const Dynamic::Table* table = DecodeTable(text, decoded);
    const Dynamic* levelValue = table != nullptr ? table->Find("level") : nullptr;
    const Dynamic::Table* levelTable = levelValue != nullptr ? levelValue->AsTable() : nullptr;
    // Covers text that does not decode, a missing "level" entry and one that is not a table, since
    // each step above passes null on.
    if (levelTable == nullptr)
    {
        return std::nullopt;
    }
    LevelAssetFile file;
    file.level = std::make_shared<ProjectLevel>();
    // The table is copied into shared ownership because `decoded` ends with this function.
    file.level->ParseResponse(std::make_shared<const Dynamic::Table>(*levelTable), true);
    // Can only be tested after `ParseResponse` has filled in the level. The ID also links the
    // stages to the level below, so a level without one is rejected.
    if (file.level->clientID.empty())
    {
        return std::nullopt;
    }
    file.themePath = TextOr(*table, "theme");
    file.stages = std::make_shared<StagesScriptable>();
    file.stages->clientId = file.level->clientID;
    if (const Dynamic* scenes = table->Find("stageScenes"); scenes != nullptr && scenes->AsList() != nullptr)
    {
        for (const Dynamic& scene : *scenes->AsList())
        {
            // Entries that are not strings are dropped and later ones move up: a list of "A", 3,
            // "B" gives two scenes, with "B" at index 1.
            if (scene.IsString())
            {
                file.stages->stageScenes.emplace_back(std::string(scene.AsString()));
            }
        }
    }
    file.stages->occlusionCullingScene = SceneReference(TextOr(*table, "occlusionCullingScene"));
    return file;
}

// Only undecodable text gives null; missing fields fall back to empty text or false, so an empty
// table still makes a theme.
std::shared_ptr<LevelThemeSO> ParseTheme(std::string_view name, std::string_view text)
{
    Dynamic decoded;
    const Dynamic::Table* table = DecodeTable(text, decoded);
    if (table == nullptr)
    {
        return nullptr;
    }
    auto theme = std::make_shared<LevelThemeSO>();
    theme->name = std::string(name);
    theme->displayIcon = TextOr(*table, "displayIcon");
    theme->unlockedByDefault = BoolOr(*table, "unlockedByDefault", false);
    theme->surfaceDeformationEnabled = BoolOr(*table, "surfaceDeformationEnabled", false);
    theme->localisedKey = TextOr(*table, "localisedKey");
    theme->lightingData = TextOr(*table, "lightingData");
    return theme;
}

std::vector<std::string> LevelPaths()
{
    return Platform::Resources::List(LEVELS_FOLDER, ".json");
}

void Register()
{
    for (const std::string& path : LevelPaths())
    {
        const std::optional<std::string> text = Platform::Resources::LoadText(path);
        std::optional<LevelAssetFile> file = text ? ParseLevel(*text) : std::nullopt;
        if (!file)
        {
            continue;
        }
        // Copied out first, because the capture below moves the contents out of `file`.
        const std::string themePath = file->themePath;
        Platform::Resources::RegisterAsset<LevelAssetFile>(path, [file = std::move(*file)] {
            // Each call makes a new `LevelAssetFile`, but the copies share the same level and
            // stages objects through their pointers, so a change to those is seen by all holders.
            return std::make_shared<LevelAssetFile>(file);
        });
        const std::optional<std::string> themeText =
            themePath.empty() ? std::nullopt : Platform::Resources::LoadText(themePath);
        // The theme's name is the part after the last slash, extension included: "a/b/Forest.json"
        // gives "Forest.json". Without a slash `rfind` returns `npos`, and adding 1 wraps to 0, so
        // the whole path is used.
        if (std::shared_ptr<LevelThemeSO> theme =
                themeText ? ParseTheme(themePath.substr(themePath.rfind('/') + 1), *themeText) : nullptr)
        {
            // Unlike the level factory, this one hands out the same theme object on every call.
            Platform::Resources::RegisterAsset<LevelThemeSO>(themePath, [theme] { return theme; });
        }
    }
}

void Load(std::vector<std::shared_ptr<LevelScriptable>>& levels,
          std::vector<std::shared_ptr<StagesScriptable>>& stagesPerLevel)
{
    // Both lists are emptied first, so calling this again replaces the contents instead of
    // appending.
    levels.clear();
    stagesPerLevel.clear();
    for (const std::shared_ptr<LevelAssetFile>& file :
         Platform::Resources::LoadAllAssets<LevelAssetFile>(LEVELS_FOLDER))
    {
        // Each file adds one entry to both lists, so index i means the same level in each. The
        // theme is null when the file names none, but the level is still added.
        levels.push_back(std::make_shared<LevelScriptable>(LevelScriptable{file->level, LoadTheme(file->themePath)}));
        stagesPerLevel.push_back(file->stages);
    }
}

}
