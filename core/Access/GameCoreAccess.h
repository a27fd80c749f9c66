#pragma once

#include <cstdint>
#include <memory>

#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"

namespace QVGameCore::Progress
{
class ProgressManager;
}
namespace QVGameCore::LoadGame
{
class QVLoadManager;
}

namespace QVCore
{

// The framework's simple level and stage progress, as reached through `GameCoreAccess`. Holds the
// progress manager weakly; every operation is safe without it (reads give 0). Main thread only.
class ProgressManagerAccess
{
public:
    explicit ProgressManagerAccess(std::shared_ptr<QVGameCore::Progress::ProgressManager> progressManager);

    std::int32_t GetCurrentLevel() const;
    std::int32_t GetCurrentStage() const;
    void StartStage();
    // Whether the completed stage finished its level; false without a progress manager.
    bool CompleteStage(std::int32_t levelSize = 1, std::int32_t score = -1);
    void FailStage(std::int32_t score = -1);
    void OverrideLevel(std::int32_t level);
    void OverrideStage(std::int32_t stage);

private:
    std::weak_ptr<QVGameCore::Progress::ProgressManager> m_progressManager;
};

// The hub's door to the load gate and the framework progress. The load manager is a component
// held by checked handle: once the gate has opened and removed itself, registering and
// unregistering do nothing. Main thread only.
class GameCoreAccess
{
public:
    GameCoreAccess(std::shared_ptr<QVGameCore::Progress::ProgressManager> progressManager,
                   Platform::Ref<QVGameCore::LoadGame::QVLoadManager> loadManager);

    // Adds an object that the loading screen waits for / removes it (the gate then checks whether
    // it may open).
    void RegisterObject(Platform::Ref<Platform::Object> object);
    void UnregisterObject(Platform::Ref<Platform::Object> object);

    ProgressManagerAccess& ProgressManager() { return m_progressManagerAccess; }

private:
    Platform::Ref<QVGameCore::LoadGame::QVLoadManager> m_loadManager;
    ProgressManagerAccess m_progressManagerAccess;
};

}
