/*
 * Fills the events that stay open in the manager while something goes on. Setters write straight
 * into the inherited table and getters read back from it, so the table is the only state and a
 * repeated call replaces the earlier value. For pop-ups the table also supplies the join key. The
 * count of reward offers is raised by reading its key and writing it back, on a path that leads
 * from a screen being enabled through the analytics access to the open event.
 */
#include "core/Analytics/Schemas/OpenSchemas.h"

#include <cctype>

#include "core/Analytics/Schemas/AnalyticsManager.h"
#include "core/Analytics/Schemas/ClosedSchemas.h"
#include "core/Zazoruze.h"

namespace QVAnalytics::Analytics
{

using namespace AnalyticParameterTypes;

// Delegates to the default constructor first, as that one sets the event name.
PlayerPopupSchema::PlayerPopupSchema(const std::string& popupType) : PlayerPopupSchema()
{
    SetPopupType(popupType);
}

// The type doubles as the join key, so changing it also changes what GetUniqueKeyForJoin returns
// from then on.
void PlayerPopupSchema::SetPopupType(const std::string& popupType)
{
    SetDictValue<AppActionType>(popupType);
}

void PlayerPopupSchema::SetCloseType(const std::string& closeType)
{
    SetDictValue<AppActionContext>(closeType);
}

// Asks the table and not a flag: a missing key reads as an empty text, so a close type set to an
// empty text counts as not set.
bool PlayerPopupSchema::HasSetCloseType() const
{
    return !GetDictValue<AppActionContext, std::string>().empty();
}

void PlayerPopupSchema::SetValue(std::int32_t val)
{
    SetDictValue<AppActionValue>(val);
}

void PlayerPopupSchema::SetAppActionID(const std::string& id)
{
    SetDictValue<AppActionId>(id);
}

// Empty until a pop-up type has been set.
std::string PlayerPopupSchema::GetUniqueKeyForJoin() const
{
    return GetDictValue<AppActionType, std::string>();
}

// Gives 0 while no offer has been counted, since a missing key reads as the default of its type.
std::int32_t RewardAdOfferedSchema::OfferedCount() const
{
    return GetDictValue<AppAdValue, std::int32_t>();
}

// Overwrites the count; the adding is done by IncreaseRewardAdOfferedCount.
void RewardAdOfferedSchema::SetOfferedCount(std::int32_t count)
{
    SetDictValue<AppAdValue>(count);
}

GameOverStatsSchema::GameOverStatsSchema(const std::optional<std::string>& levelID, std::int32_t levelNumber,
                                         const std::optional<std::string>& stageID, std::int32_t stageNumber)
    : GameOverStatsSchema()
{
    // The ids are left out when absent or empty, whereas the numbers below are passed on in any
    // case, 0 included.
    SetIfSet<GameLevelId>(*this, levelID);
    SetIfSet<GameStageId>(*this, stageID);
    SetDictValue<GameLevelValue>(levelNumber);
    SetDictValue<GameStageValue>(stageNumber);
}

void GameOverStatsSchema::SetGameStageOutcome(CompletedStatus completedStatus)
{
    // The texts follow the order of CompletedStatus: RETRY is 2 and gives "retry". A value outside
    // the table, a negative one included, changes nothing, so an outcome set earlier stays.
    static constexpr const char* OUTCOMES[] = {"success", "failed", "retry", "skipped"};
    const auto index = static_cast<std::size_t>(completedStatus);
    if (index < std::size(OUTCOMES))
    {
        SetDictValue<GameStageOutcome>(OUTCOMES[index]);
    }
}

void GameOverStatsSchema::SetGameStageItem(const std::string& value)
{
    SetDictValue<GameStageItem>(value);
}

void GameOverStatsSchema::SetGameLevelContext(const std::string& value)
{
    SetDictValue<GameLevelContext>(value);
}

void GameOverStatsSchema::SetGameStageContext(const std::string& value)
{
    SetDictValue<GameStageContext>(value);
}

void GameOverStatsSchema::SetGameStageEnvObjectId(const std::string& value)
{
    SetDictValue<GameStageEnvObjectId>(value);
}

void GameOverStatsSchema::SetGameStageEnvObjectType(const std::string& value)
{
    SetDictValue<GameStageEnvObjectType>(value);
}

void GameOverStatsSchema::SetGameStagePlayerObjectId(const std::string& value)
{
    SetDictValue<GameStagePlayerObjectId>(value);
}

void GameOverStatsSchema::SetGameStagePlayerObjectType(const std::string& value)
{
    SetDictValue<GameStagePlayerObjectType>(value);
}

void GameOverStatsSchema::SetGameStagePlayerObjectHealth(std::int32_t value)
{
    SetDictValue<GameStagePlayerObjectHealth>(value);
}

std::int32_t GameOverStatsSchema::GameStageEnvObjectDamage() const
{
    // Inside this class the method hides the parameter class of the same name, so the key needs
    // its namespace in front; the bare name would find the method.
    return GetDictValue<AnalyticParameterTypes::GameStageEnvObjectDamage, std::int32_t>();
}

void GameOverStatsSchema::SetGameStageEnvObjectDamage(std::int32_t value)
{
    SetDictValue<AnalyticParameterTypes::GameStageEnvObjectDamage>(value);
}

std::int32_t GameOverStatsSchema::GameStageEnvObjectHealth() const
{
    // Qualified for the same reason as the damage key; a missing key reads as 0.
    return GetDictValue<AnalyticParameterTypes::GameStageEnvObjectHealth, std::int32_t>();
}

void GameOverStatsSchema::SetGameStageEnvObjectHealth(std::int32_t value)
{
    SetDictValue<AnalyticParameterTypes::GameStageEnvObjectHealth>(value);
}

void GameOverStatsSchema::SetGameStageRewardUsed(bool value)
{
    SetDictValue<GameStageRewardUsed>(value);
}

void GameOverStatsSchema::SetGameStageDuration(std::int64_t value)
{
    // The type test sees an int64 whatever the caller passed, because a smaller integer is widened
    // at the call.
    SetDictValue<GameStageDuration>(value);
}

void GameOverStatsSchema::SetGameStageProgression(float value)
{
    SetDictValue<GameStageProgression>(value);
}

void GameOverStatsSchema::SetGameStageRewardId(const std::string& value)
{
    SetDictValue<GameStageRewardId>(value);
}

void GameOverStatsSchema::SetGameStageRewardType(const std::string& value)
{
    SetDictValue<GameStageRewardType>(value);
}

void GameOverStatsSchema::SetGameStageCount(std::int32_t value)
{
    SetDictValue<GameStageCount>(value);
}

void GameOverStatsSchema::SetGameStageScore(std::int32_t value)
{
    SetDictValue<GameStageScore>(value);
}

void GameOverStatsSchema::SetGameStageDistance(float value)
{
    SetDictValue<GameStageDistance>(value);
}

void GameOverStatsSchema::SetGameStagePlayerObjectCount(std::int32_t value)
{
    SetDictValue<GameStagePlayerObjectCount>(value);
}

void GameOverStatsSchema::SetGameLevelType(const std::string& value)
{
    SetDictValue<GameLevelType>(value);
}

void GameOverStatsSchema::SetGameStageEnvObjectCount(std::int32_t value)
{
    SetDictValue<GameStageEnvObjectCount>(value);
}

void GameOverStatsSchema::SetGameStagePosition(std::int32_t value)
{
    SetDictValue<GameStagePosition>(value);
}

void GameOverStatsSchema::SetGameStageType(const std::string& value)
{
    SetDictValue<GameStageType>(value);
}

void IncreaseRewardAdOfferedCount()
{
    QVCore::AnalyticsAccess* analytics = QVCore::Zazoruze::Analytics();
    if (analytics == nullptr)
    {
        return;
    }
    if (std::shared_ptr<RewardAdOfferedSchema> offered = analytics->GetOrJoinEvent<RewardAdOfferedSchema>())
    {
        // A new event has no count and reads as 0, so the first offer writes 1 and the second 2.
        // Once a pause or quit has logged the event, the next offer starts at 1 again in a new
        // one.
        offered->SetOfferedCount(offered->OfferedCount() + 1);
    }
}

// Runs at each enabling, so a screen that is hidden and shown again counts two offers.
void RewardAdOfferedTrigger::OnEnabled()
{
    IncreaseRewardAdOfferedCount();
}

}
