/*
 * Keeps the back-end's level order as two parallel lists, scene entries and the records behind
 * them, and answers index look-ups from them. `SetOrder` stores the order and then sends the
 * request; `GetLevelsSuccess` lays out the answer by that order and replaces both lists together.
 * Until a first answer arrives the lists are empty, so sizes are 0 and scene look-ups give just
 * the start and end chunks.
 */
#include "game/Levels/LevelDataTarnic.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "core/Quorvin.h"
#include "gameplay/Levels/SceneListData.h"
#include "records/GameSettings/GameSettings.h"

namespace
{

bool IsEndStage(const std::string& levelType)
{
    std::string lower = levelType;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower == LevelDataTarnic::END_STAGE_TAG;
}

// Empty pieces are skipped, so a trailing separator adds nothing. For "a;b;" the pieces a and b
// are added, then `start` is 4, equal to the size: the search finds nothing, `end` is capped to 4
// and no piece is added. The next `start` of 5 ends the loop.
void AddSplit(std::vector<std::string>& scenes, const std::string& entry)
{
    std::size_t start = 0;
    while (start <= entry.size())
    {
        const std::size_t end = std::min(entry.find(LevelDataTarnic::CHUNK_SEPARATOR, start), entry.size());
        if (end > start)
        {
            scenes.push_back(entry.substr(start, end - start));
        }
        start = end + 1;
    }
}

}

LevelDataTarnic::LevelDataTarnic()
{
    const auto settings = Quorvin::GetGameSettings();
    const std::int32_t remote =
        settings && settings->gameplaySettings ? settings->gameplaySettings->repeatLastXLevels : 0;
    // A buffer of 0 would leave nothing to cycle through past the last level.
    m_loopedLevelBuffer = std::max(1, remote);
}

void LevelDataTarnic::SetOrder(QVGameplay::LevelOrderType order)
{
    // Stored before the request goes out, because `GetLevelsSuccess` reads it to choose the
    // layout.
    m_order = order;
    if (!m_levelServer)
    {
        m_levelServer = std::make_shared<GameRequests::LevelServer<GameRequests::Level>>(this);
    }
    m_levelServer->GetLevels();
}

void LevelDataTarnic::GetLevelsSuccess(std::vector<std::shared_ptr<GameRequests::Level>> levels)
{
    // Built aside and moved in at the end, so that `m_scenes` and `m_levels` keep the same length
    // and one level index fits both.
    std::vector<std::vector<std::string>> scenes;
    std::vector<std::vector<std::shared_ptr<GameRequests::Level>>> records;
    using OrderType = QVGameplay::LevelOrderType;
    std::string joined;
    std::vector<std::shared_ptr<GameRequests::Level>> run;
    for (const std::shared_ptr<GameRequests::Level>& level : levels)
    {
        if (!level)
        {
            continue;
        }
        switch (m_order)
        {
        case OrderType::LEVELS:
            scenes.push_back({level->clientID});
            records.push_back({level});
            break;
        case OrderType::LEVELS_WITH_STAGES:
            scenes.push_back(level->miniGameID);
            records.push_back({level});
            break;
        case OrderType::LEVELS_WITH_CHUNKS:
            joined += level->clientID;
            joined += CHUNK_SEPARATOR;
            run.push_back(level);
            if (IsEndStage(level->levelType))
            {
                // `std::exchange` hands over the finished run and leaves both accumulators empty
                // for the next one. Records a, b and c, with b as the end stage, give the one
                // entry "a;b;" with the records a and b.
                scenes.push_back({std::exchange(joined, {})});
                records.push_back(std::exchange(run, {}));
            }
            break;
        case OrderType::LEVELS_WITH_STAGE_WITH_CHUNKS:
            break;
        }
    }
    m_scenes = std::move(scenes);
    m_levels = std::move(records);
}

void LevelDataTarnic::GetLevelsFail(const Dynamic::Table&) {}

std::int32_t LevelDataTarnic::AdjustedLevel(std::int32_t level) const
{
    return QVGameplay::LoopedSceneListLevel(level, m_loopedLevelBuffer, m_scenes.size());
}

std::vector<std::string> LevelDataTarnic::GetScenesInternal(std::int32_t level, std::int32_t stage)
{
    std::vector<std::string> result;
    if (!m_startChunk.empty())
    {
        result.push_back(m_startChunk);
    }
    const std::string entry = GetUniqueIdInternal(level, stage);
    if (m_order == QVGameplay::LevelOrderType::LEVELS_WITH_STAGES)
    {
        if (!entry.empty())
        {
            result.push_back(entry);
        }
    }
    else
    {
        AddSplit(result, entry);
    }
    if (!m_endChunk.empty())
    {
        result.push_back(m_endChunk);
    }
    return result;
}

std::int32_t LevelDataTarnic::GetLevelSizeInternal(std::int32_t level)
{
    const std::int32_t index = AdjustedLevel(level);
    // A joined run is a single entry, so its size is 1 however many chunks it holds.
    return index < 0 ? 0 : static_cast<std::int32_t>(m_scenes[static_cast<std::size_t>(index)].size());
}

std::string LevelDataTarnic::GetUniqueIdInternal(std::int32_t level, std::int32_t stage)
{
    const std::int32_t index = AdjustedLevel(level);
    if (index < 0 || stage < 0)
    {
        return {};
    }
    const std::vector<std::string>& entries = m_scenes[static_cast<std::size_t>(index)];
    return static_cast<std::size_t>(stage) < entries.size() ? entries[static_cast<std::size_t>(stage)] : std::string();
}

void LevelDataTarnic::SetStartEndChunk(std::string startChunk, std::string endChunk)
{
    m_startChunk = std::move(startChunk);
    m_endChunk = std::move(endChunk);
}

std::shared_ptr<GameRequests::Level> LevelDataTarnic::GetServerMetadata(std::int32_t level, std::int32_t stage) const
{
    const std::int32_t index = AdjustedLevel(level);
    if (index < 0 || stage < 0)
    {
        return nullptr;
    }
    const auto& records = m_levels[static_cast<std::size_t>(index)];
    // A level made of one record (LEVELS, LEVELS_WITH_STAGES) answers with it for each of its stages.
    if (records.size() == 1)
    {
        return records.front();
    }
    // A joined run keeps one record per chunk, so here `stage` is the position in the run: for
    // "a;b;", 1 gives the record of b.
    return static_cast<std::size_t>(stage) < records.size() ? records[static_cast<std::size_t>(stage)] : nullptr;
}
