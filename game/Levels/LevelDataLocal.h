#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "gameplay/Levels/LevelOrderManager.h"
#include "gameplay/Levels/SceneListData.h"
#include "platform/engine/Component.h"

// A level source of the framework's level-order manager that takes the levels from scene lists set
// in the scene: the simple list (one scene per level) for LEVELS, the multi list otherwise. Each
// level's scenes are framed by the list's start and final scenes; empty names are left out. Past
// the last level, indices cycle through the last `LoopedLevelBuffer()` levels. Main thread only.
class LevelDataLocal : public Platform::Component, public QVGameplay::ILevelData
{
public:
    static constexpr std::int32_t MIN_LOOPED_LEVEL_BUFFER = 1;
    static constexpr std::int32_t MAX_LOOPED_LEVEL_BUFFER = 99999;

    // Kept within [MIN_LOOPED_LEVEL_BUFFER, MAX_LOOPED_LEVEL_BUFFER].
    void SetLoopedLevelBuffer(std::int32_t buffer);
    void SetSimpleList(std::shared_ptr<const QVGameplay::SimpleSceneListData> list) { m_simpleList = std::move(list); }
    void SetMultiList(std::shared_ptr<const QVGameplay::MultiSceneListData> list) { m_multiList = std::move(list); }
    void SetRandomSeedFudge(std::int32_t fudge) { m_randomSeedFudge = fudge; }

    // Limits the buffer to the number of levels of the list in use (when it has any).
    void OnCreated() override;

    void SetOrder(QVGameplay::LevelOrderType order) override { m_order = order; }
    std::vector<std::string> GetScenesInternal(std::int32_t level, std::int32_t stage) override;
    // 1 for LEVELS, else the number of the level's scenes.
    std::int32_t GetLevelSizeInternal(std::int32_t level) override;
    // The level's scene for LEVELS, its scene at the stage for LEVELS_WITH_CHUNKS, else empty.
    std::string GetUniqueIdInternal(std::int32_t level, std::int32_t stage) override;
    std::int32_t LoopedLevelBuffer() override { return m_loopedLevelBuffer; }

private:
    std::vector<QVGameplay::SceneReference> LevelScenes(std::int32_t level) const;

    std::int32_t m_loopedLevelBuffer = MIN_LOOPED_LEVEL_BUFFER;
    std::shared_ptr<const QVGameplay::SimpleSceneListData> m_simpleList;
    std::shared_ptr<const QVGameplay::MultiSceneListData> m_multiList;
    std::int32_t m_randomSeedFudge = 0;  // kept with the scene; nothing reads it
    QVGameplay::LevelOrderType m_order = QVGameplay::LevelOrderType::LEVELS;
};
