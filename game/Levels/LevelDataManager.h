#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/Utils/MonoSingleton.h"
#include "game/Levels/LevelScriptable.h"
#include "game/Levels/StagesScriptable.h"

// The main scene's store of the local level data: the shipped levels in play order and the scene
// lists of each, as the scene builder sets them (`SetData`, or `PopulateFromAssets` after
// `LevelAssets::Register`). The look-ups are linear; the lists are short. Main thread only.
class LevelDataManager : public QVCore::Utils::MonoSingleton<LevelDataManager>
{
public:
    void SetData(std::vector<std::shared_ptr<LevelScriptable>> levels,
                 std::vector<std::shared_ptr<StagesScriptable>> stagesPerLevel);
    // Fills both lists from the registered level assets (`LevelAssets::Load`).
    void PopulateFromAssets();

    // The record of each level, in list order (entries without a record are left out).
    std::vector<std::shared_ptr<ProjectLevel>> GetLevels() const;
    // The first stage list with that client id; null when none.
    std::shared_ptr<StagesScriptable> GetLevelStages(const std::string& clientId) const;
    // The first level whose record has that client id; null when none.
    std::shared_ptr<LevelScriptable> GetLevelScriptableFromId(const std::string& clientId) const;

    const std::vector<std::shared_ptr<LevelScriptable>>& Levels() const { return m_levels; }

protected:
    void Init() override {}

private:
    std::vector<std::shared_ptr<LevelScriptable>> m_levels;
    std::vector<std::shared_ptr<StagesScriptable>> m_stagesPerLevel;
};
