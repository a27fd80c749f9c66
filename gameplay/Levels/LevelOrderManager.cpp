/*
 * Forwards level look-ups to the source that the game's factory makes, with an empty answer when
 * there is none. The order is kept here as well, so one set before Init still reaches the source.
 */
#include "gameplay/Levels/LevelOrderManager.h"

#include "platform/engine/TextFormat.h"

namespace QVGameplay
{

void LevelOrderManager::Init()
{
    if (s_levelDataFactory)
    {
        m_levelData = s_levelDataFactory();
    }
    // Checked separately from the factory, which may itself return null.
    if (m_levelData)
    {
        m_levelData->SetOrder(m_order);
    }
}

void LevelOrderManager::SetOrder(OrderType order)
{
    m_order = order;
    if (m_levelData)
    {
        m_levelData->SetOrder(m_order);
    }
}

std::vector<std::string> LevelOrderManager::GetScenes(std::int32_t level, std::int32_t stage)
{
    return m_levelData ? m_levelData->GetScenesInternal(level, stage) : std::vector<std::string>();
}

std::int32_t LevelOrderManager::GetLevelSize(std::int32_t level)
{
    return m_levelData ? m_levelData->GetLevelSizeInternal(level) : 0;
}

std::string LevelOrderManager::GetUniqueId(std::int32_t level, std::int32_t stage)
{
    return m_levelData ? m_levelData->GetUniqueIdInternal(level, stage) : std::string();
}

std::string LevelOrderManager::GetSenarioKey(std::int32_t level, std::int32_t stage)
{
    return Platform::TextFormat::Format("l{0}s{1}", level, stage);
}

}
