/*
 * Holds the two local lists and answers look-ups by scanning them, with the client id as the link
 * between a level and its stage list. `SetData` replaces both lists at once.
 */
#include "game/Levels/LevelDataManager.h"

#include <utility>

#include "game/Levels/LevelAssets.h"

void LevelDataManager::SetData(std::vector<std::shared_ptr<LevelScriptable>> levels,
                               std::vector<std::shared_ptr<StagesScriptable>> stagesPerLevel)
{
    m_levels = std::move(levels);
    m_stagesPerLevel = std::move(stagesPerLevel);
}

void LevelDataManager::PopulateFromAssets()
{
    LevelAssets::Load(m_levels, m_stagesPerLevel);
}

std::vector<std::shared_ptr<ProjectLevel>> LevelDataManager::GetLevels() const
{
    // Dropping incomplete entries shifts positions: [A, null, B] gives [A, B], so an index into
    // this result need not fit `Levels()`. The records are shared with the store, not copied.
    std::vector<std::shared_ptr<ProjectLevel>> levels;
    for (const std::shared_ptr<LevelScriptable>& level : m_levels)
    {
        if (level && level->level)
        {
            levels.push_back(level->level);
        }
    }
    return levels;
}

std::shared_ptr<StagesScriptable> LevelDataManager::GetLevelStages(const std::string& clientId) const
{
    for (const std::shared_ptr<StagesScriptable>& stages : m_stagesPerLevel)
    {
        if (stages && stages->clientId == clientId)
        {
            return stages;
        }
    }
    return nullptr;
}

std::shared_ptr<LevelScriptable> LevelDataManager::GetLevelScriptableFromId(const std::string& clientId) const
{
    for (const std::shared_ptr<LevelScriptable>& level : m_levels)
    {
        if (level && level->level && level->level->clientID == clientId)
        {
            return level;
        }
    }
    return nullptr;
}
