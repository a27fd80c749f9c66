/*
 * Sends one analytics event at each game restart, carrying the level, the stage and the equipped
 * bodies, colours and accessories. The handler is a free function that reads the customisation
 * manager at that moment, so the component holds only its connection.
 */
#include "game/Analytics/LevelStartAnalytics.h"

#include <string>
#include <vector>

#include "core/Analytics/Schemas/BaseSchema.h"
#include "game/Analytics/GameAnalyticsEvent.h"
#include "game/Customisation/ObjectCustomisationManager.h"
#include "game/Flow/GameplayEvents.h"

namespace
{

std::string JoinedEquippedIds(ObjectCustomisationCategory category)
{
    // `Exist` is asked first so that `Instance` is called only when there is a manager; without
    // one the slot gets an empty string.
    ObjectCustomisationManager* manager =
        ObjectCustomisationManager::Exist() ? ObjectCustomisationManager::Instance() : nullptr;
    if (manager == nullptr)
    {
        return {};
    }
    std::string joined;
    bool first = true;
    for (const std::string& id : manager->GetEquippedItems(category))
    {
        // Ids "a" and "b" give "a_b"; the flag, unlike a test for empty text, keeps the separator
        // after an empty first id.
        joined += first ? id : "_" + id;
        first = false;
    }
    return joined;
}

void SendLevelStart()
{
    const std::int32_t key = GameAnalyticsEvent::OpenWithLevelAndStage(LevelStartAnalytics::EVENT_NAME);
    if (const auto event = GameAnalyticsEvent::Get(key, LevelStartAnalytics::EVENT_NAME))
    {
        event->SetStringParam(0, JoinedEquippedIds(ObjectCustomisationCategory::BODIES));
        event->SetStringParam(1, JoinedEquippedIds(ObjectCustomisationCategory::COLOURS));
        event->SetStringParam(2, JoinedEquippedIds(ObjectCustomisationCategory::ACCESSORIES));
    }
    GameAnalyticsEvent::Close(key);
}

}

void LevelStartAnalytics::OnCreated()
{
    m_restartedGame = GameplayEvents::RestartedGame.Connect(&SendLevelStart);
}

void LevelStartAnalytics::OnDestroyed()
{
    m_restartedGame.Disconnect();
}
