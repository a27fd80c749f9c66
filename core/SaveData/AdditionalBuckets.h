/*
 * Declares optional save buckets that differ only in their bucket key and value keys; loading,
 * storing and change tracking come from BucketBase. The constants are the texts used in saved
 * data, so changing one cuts the link to values already stored.
 */
#pragma once

#include "core/SaveData/BucketBase.h"

#include <string_view>

namespace QVCore::SaveData
{

class KeyBucketMap;

// Buckets of the framework that the manager does not create itself: a game that uses the services
// behind them adds them through SaveDataManager::IDelegate::CreateProjectBuckets. This game adds
// none of them.

class BucketBank final : public BucketBase
{
public:
    static constexpr std::string_view BUCKET_KEY = "BUCKET_BANK";
    // The spelling is part of the saved data: with a corrected text, an amount stored under this
    // one would no longer be found.
    static constexpr std::string_view BANK_CURRENCY_AMMOUNT = "bank_currency_ammount";
    static constexpr std::string_view BANK_CURRENCY_GIFT_REGISTRATION = "bank_currency_gift_registration";

    void AddKeys(KeyBucketMap& keyBucketDict) override;
    std::string_view GetBucketKey() const override { return BUCKET_KEY; }
};

// Holds a quest index, yet apart from BucketQuests: the two are separate store entries, and
// clearing one leaves the other as it is.
class BucketMission final : public BucketBase
{
public:
    static constexpr std::string_view BUCKET_KEY = "BUCKET_MISSION";
    static constexpr std::string_view CURRENT_QUEST_INDEX = "current_quest_index";

    void AddKeys(KeyBucketMap& keyBucketDict) override;
    std::string_view GetBucketKey() const override { return BUCKET_KEY; }
};

class BucketPalette final : public BucketBase
{
public:
    static constexpr std::string_view BUCKET_KEY = "BUCKET_PALETTE";
    // Stored in capitals, unlike the lower-case keys above; lookups go by the exact text.
    static constexpr std::string_view COLOR_BLIND_ON = "COLOR_BLIND_ON";

    void AddKeys(KeyBucketMap& keyBucketDict) override;
    std::string_view GetBucketKey() const override { return BUCKET_KEY; }
};

// All quest values share one store entry, so a change to one of them rewrites the text of the
// whole bucket at the next save.
class BucketQuests final : public BucketBase
{
public:
    static constexpr std::string_view BUCKET_KEY = "BUCKET_QUESTS";
    static constexpr std::string_view QUEST_COMPLETE = "questComplete";
    static constexpr std::string_view QUEST_ACTIVE = "questActive";
    static constexpr std::string_view SUBQUEST_COMPLETE = "subQuestComplete";
    static constexpr std::string_view SUBQUEST_STEP = "subQuestStep";
    static constexpr std::string_view ELEMENT_IS_RUNNING = "elementIsRunning";
    static constexpr std::string_view OBJECTIVE_ACCUMULATION = "objectiveAccumulation";

    void AddKeys(KeyBucketMap& keyBucketDict) override;
    std::string_view GetBucketKey() const override { return BUCKET_KEY; }
};

}
