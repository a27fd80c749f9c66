/*
 * Loads a named autoplay script from the app's resources and works out how many levels a run has
 * to complete.
 */
#include "apps/gorsedale/HostAutoplay.h"

#include <algorithm>

#include "apps/gorsedale/HostStepKinds.h"
#include "game/Levels/LevelAssets.h"
#include "gameplay/Progress/GameProgressManager.h"
#include "platform/engine/Resources.h"

std::optional<HostScript> LoadAutoplayScript(const std::string& name, std::string& error)
{
    const std::optional<std::string> text = Platform::Resources::LoadText("Autoplay/" + name);
    if (!text)
    {
        error = "no script Autoplay/" + name + ".json under the assets";
        return std::nullopt;
    }
    std::string reason;
    std::optional<HostScript> script = ParseHostScript(*text, HostStepKinds::Standard(), reason);
    if (!script)
    {
        // The file's name goes in front of the parser's reason; the empty script is then returned
        // below.
        error = "Autoplay/" + name + ".json: " + reason;
    }
    return script;
}

int32_t AutoplayLevelTarget(std::optional<int32_t> levels)
{
    if (levels)
    {
        return *levels;
    }
    const auto authored = static_cast<int32_t>(Platform::Resources::List(LevelAssets::LEVELS_FOLDER, ".json").size());
    const int32_t saved =
        QVGameplay::GameProgressManager::Exist() ? QVGameplay::GameProgressManager::CurrentLevel() : 0;
    // With 40 authored levels and a saved level of 12 the target is 28; a save at or past the last
    // level still asks for one.
    return std::max(1, authored - saved);
}
