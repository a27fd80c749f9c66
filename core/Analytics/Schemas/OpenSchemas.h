#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/Analytics/Schemas/BaseSchema.h"
#include "platform/engine/Component.h"

namespace QVAnalytics::Analytics
{

// The open "player_popup" event that every pop-up carries; its join key is the pop-up type.
class PlayerPopupSchema : public OpenSchema
{
public:
    static constexpr const char* EVENT_NAME = "player_popup";

    PlayerPopupSchema() { m_eventName = EVENT_NAME; }
    explicit PlayerPopupSchema(const std::string& popupType);

    void SetPopupType(const std::string& popupType);
    void SetCloseType(const std::string& closeType);
    bool HasSetCloseType() const;
    void SetValue(std::int32_t val);
    void SetAppActionID(const std::string& id);
    std::string GetUniqueKeyForJoin() const override;
};

// Counts the rewarded-advert offers until the next pause or quit logs it; never carries a join id.
class RewardAdOfferedSchema : public OpenSchema
{
public:
    RewardAdOfferedSchema() { m_eventName = "ad_reward_offered"; }

    std::int32_t OfferedCount() const;
    void SetOfferedCount(std::int32_t count);
    bool RequiresJoinKey() const override { return false; }
    std::string GetUniqueKeyForJoin() const override { return "RewardAdOfferedSchema"; }
};

// Declared for the catalogue; nothing in the system sends it.
class GameOverStatsSchema : public OpenSchema
{
public:
    static constexpr const char* EVENT_NAME = "game_over_stats";

    enum class CompletedStatus : std::int32_t
    {
        SUCCESS = 0,
        FAILED = 1,
        RETRY = 2,
        SKIPPED = 3,
    };

    GameOverStatsSchema() { m_eventName = EVENT_NAME; }
    GameOverStatsSchema(const std::optional<std::string>& levelID, std::int32_t levelNumber,
                        const std::optional<std::string>& stageID, std::int32_t stageNumber);

    void SetGameStageOutcome(CompletedStatus completedStatus);
    void SetGameStageItem(const std::string& value);
    void SetGameLevelContext(const std::string& value);
    void SetGameStageContext(const std::string& value);
    void SetGameStageEnvObjectId(const std::string& value);
    void SetGameStageEnvObjectType(const std::string& value);
    void SetGameStagePlayerObjectId(const std::string& value);
    void SetGameStagePlayerObjectType(const std::string& value);
    void SetGameStagePlayerObjectHealth(std::int32_t value);
    std::int32_t GameStageEnvObjectDamage() const;
    void SetGameStageEnvObjectDamage(std::int32_t value);
    std::int32_t GameStageEnvObjectHealth() const;
    void SetGameStageEnvObjectHealth(std::int32_t value);
    void SetGameStageRewardUsed(bool value);
    void SetGameStageDuration(std::int64_t value);
    void SetGameStageProgression(float value);
    void SetGameStageRewardId(const std::string& value);
    void SetGameStageRewardType(const std::string& value);
    void SetGameStageCount(std::int32_t value);
    void SetGameStageScore(std::int32_t value);
    void SetGameStageDistance(float value);
    void SetGameStagePlayerObjectCount(std::int32_t value);
    void SetGameLevelType(const std::string& value);
    void SetGameStageEnvObjectCount(std::int32_t value);
    void SetGameStagePosition(std::int32_t value);
    void SetGameStageType(const std::string& value);
    std::string GetUniqueKeyForJoin() const override { return "GameOverStatsSchema"; }
};

// On a reward-offer screen: each enabling counts one offer in the open "ad_reward_offered" event,
// opening it when none is open. Counting once more before the first frame would count the first
// showing twice, so the start adds nothing.
class RewardAdOfferedTrigger : public Platform::Component
{
protected:
    void OnEnabled() override;
};

// One more offer in the open rewarded-advert-offered event; nothing without the schema manager.
void IncreaseRewardAdOfferedCount();

}
