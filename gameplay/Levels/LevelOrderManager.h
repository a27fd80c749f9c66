#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/Utils/MonoSingleton.h"

namespace QVGameplay
{

// How a game lays out its levels; the level source is told at set-up.
enum class LevelOrderType : std::int32_t
{
    LEVELS = 0,
    LEVELS_WITH_STAGES = 1,
    LEVELS_WITH_CHUNKS = 2,
    LEVELS_WITH_STAGE_WITH_CHUNKS = 3,
};

// A game's source of levels: the scenes and ids of each level's stages.
class ILevelData
{
public:
    virtual ~ILevelData() = default;
    virtual void SetOrder(LevelOrderType order) = 0;
    virtual std::vector<std::string> GetScenesInternal(std::int32_t level, std::int32_t stage) = 0;
    virtual std::int32_t GetLevelSizeInternal(std::int32_t level) = 0;
    virtual std::string GetUniqueIdInternal(std::int32_t level, std::int32_t stage) = 0;
    virtual std::int32_t LoopedLevelBuffer() = 0;
};

// A scene singleton over the game's back-end level source. The source belongs to the game, which
// hands its maker over at start-up (`SetLevelDataFactory`); the singleton makes one source when it
// initialises and gives it the order. Without a source the look-ups answer empty, 0 or "". Main
// thread only.
class LevelOrderManager : public QVCore::Utils::MonoSingleton<LevelOrderManager>
{
public:
    using OrderType = LevelOrderType;
    using LevelDataFactory = std::function<std::unique_ptr<ILevelData>()>;

    // Kept for the application's singletons made afterwards; the last call wins.
    static void SetLevelDataFactory(LevelDataFactory factory) { s_levelDataFactory = std::move(factory); }

    // Also tells the source, when there is one.
    void SetOrder(OrderType order);
    OrderType Order() const { return m_order; }
    std::vector<std::string> GetScenes(std::int32_t level, std::int32_t stage);
    std::int32_t GetLevelSize(std::int32_t level);
    std::string GetUniqueId(std::int32_t level, std::int32_t stage);
    // "l{level}s{stage}", e.g. "l3s1".
    static std::string GetSenarioKey(std::int32_t level, std::int32_t stage);

protected:
    void Init() override;

private:
    static inline LevelDataFactory s_levelDataFactory;

    OrderType m_order = OrderType::LEVELS;
    std::unique_ptr<ILevelData> m_levelData;
};

}
