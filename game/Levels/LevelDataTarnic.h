#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "gameplay/Levels/LevelOrderManager.h"
#include "records/Levels/Level.h"
#include "records/Levels/LevelServer.h"

// A level source of the framework's level-order manager that takes the levels from the back-end's
// level order. `SetOrder` asks for the level list (cached 5000 ms); each answer rebuilds the
// levels in the back-end's order, laid out as the order says:
// - LEVELS: each record is a level whose one scene is its client id;
// - LEVELS_WITH_STAGES: each record is a level whose scenes are its mini-game ids;
// - LEVELS_WITH_CHUNKS: client ids are joined, each followed by ";", up to and including a record
//   of level type "end_stage" (any case); that run is one level with the joined text as its scene;
//   ids after the last such record belong to no level;
// - LEVELS_WITH_STAGE_WITH_CHUNKS: no levels.
// A failed answer changes nothing. Past the last level, indices cycle through the last
// `LoopedLevelBuffer()` levels. Main thread only.
class LevelDataTarnic : public QVGameplay::ILevelData, public GameRequests::LevelServer<GameRequests::Level>::IDelegate
{
public:
    static constexpr const char* END_STAGE_TAG = "end_stage";
    static constexpr char CHUNK_SEPARATOR = ';';

    // The buffer is the remote `gameplaySettings.repeatLastXLevels`, at least 1.
    LevelDataTarnic();
    // A maker for `LevelOrderManager::SetLevelDataFactory`.
    static std::unique_ptr<QVGameplay::ILevelData> Create() { return std::make_unique<LevelDataTarnic>(); }

    void SetOrder(QVGameplay::LevelOrderType order) override;
    // The start chunk, the stage's scenes, the end chunk; empty names left out.
    std::vector<std::string> GetScenesInternal(std::int32_t level, std::int32_t stage) override;
    std::int32_t GetLevelSizeInternal(std::int32_t level) override;
    // The level's scene entry at the stage; empty when there is none.
    std::string GetUniqueIdInternal(std::int32_t level, std::int32_t stage) override;
    std::int32_t LoopedLevelBuffer() override { return m_loopedLevelBuffer; }

    void SetStartEndChunk(std::string startChunk, std::string endChunk);
    // The record behind the level's scene entry at the stage; null when there is none.
    std::shared_ptr<GameRequests::Level> GetServerMetadata(std::int32_t level, std::int32_t stage) const;

    void GetLevelsSuccess(std::vector<std::shared_ptr<GameRequests::Level>> levels) override;
    void GetLevelsFail(const Dynamic::Table& error) override;

private:
    // The list index of a level index; -1 when there are no levels.
    std::int32_t AdjustedLevel(std::int32_t level) const;

    std::vector<std::vector<std::string>> m_scenes;
    std::string m_startChunk;
    std::string m_endChunk;
    std::int32_t m_loopedLevelBuffer = 1;
    std::vector<std::vector<std::shared_ptr<GameRequests::Level>>> m_levels;
    QVGameplay::LevelOrderType m_order = QVGameplay::LevelOrderType::LEVELS;
    std::shared_ptr<GameRequests::LevelServer<GameRequests::Level>> m_levelServer;
};
