/*
 * Declares the framework's save buckets as thin subclasses of BucketBase, each giving a store
 * entry name and the value keys it owns. The base does the loading, storing and change tracking,
 * and AddKeys links the keys to the bucket object so that callers can use a key without knowing
 * its bucket. Key texts have to be unique across all buckets in the map, and both kinds of text
 * are part of the saved data.
 */
#pragma once

#include "core/SaveData/BucketBase.h"

#include <string_view>

namespace QVCore::SaveData
{

// A forward declaration is enough, since the map appears here only by reference; the source file
// includes the full type.
class KeyBucketMap;

// The framework's sixteen buckets, in the order the save-data manager creates them. Each declares
// its value keys (the constants after BUCKET_KEY) in the order listed; the values they hold are
// described where the owning service reads and writes them.

class BucketDevice final : public BucketBase
{
public:
    // Names the entry in the preference store. Under a changed name the old text would not be
    // found and the bucket would load empty. Unreadable text is kept under the same name plus the
    // suffix, here "BUCKET_DEVICE_damaged".
    static constexpr std::string_view BUCKET_KEY = "BUCKET_DEVICE";
    static constexpr std::string_view VENDOR_ID = "vendor_id";

    void AddKeys(KeyBucketMap& keyBucketDict) override;
    std::string_view GetBucketKey() const override { return BUCKET_KEY; }
};

// The counters, times and versions here share one store entry, so they are saved together and, if
// the text is unreadable, all start empty together.
class BucketUseStats final : public BucketBase
{
public:
    static constexpr std::string_view BUCKET_KEY = "BUCKET_USE_STATS";
    static constexpr std::string_view SESSION_COUNT = "stats_session_count";
    static constexpr std::string_view BOOT_COUNT = "stats_boot_count";
    static constexpr std::string_view INSTALL_TIME = "stats_install_time";
    static constexpr std::string_view SESSION_COUNT_THIS_VERSION = "stats_session_count_this_version";
    static constexpr std::string_view BOOT_COUNT_THIS_VERSION = "stats_boot_count_this_version";
    static constexpr std::string_view SESSION_FINISHED_TIME_STAMP = "stats_session_finished_time_stamp";
    // From here on the texts lack the "stats_" prefix of those above. Adding it for uniformity
    // would cut off the values already saved.
    static constexpr std::string_view ACCUMULATIVE_SESSION_TIME = "accumulative_session_time";
    static constexpr std::string_view TOTAL_NUMBER_OF_PLAYS = "total_number_of_plays";
    static constexpr std::string_view INTERSTITIALS_WATCHED = "interstitials_watched";
    static constexpr std::string_view CURRENT_INSTALL_VERSION = "current_install_version";
    static constexpr std::string_view ORIGINAL_INSTALL_VERSION = "original_install_version";

    void AddKeys(KeyBucketMap& keyBucketDict) override;
    std::string_view GetBucketKey() const override { return BUCKET_KEY; }
};

class BucketDebug final : public BucketBase
{
public:
    static constexpr std::string_view BUCKET_KEY = "BUCKET_DEBUG";
    // One key stands for the settings as a whole, so a write replaces the earlier value rather
    // than merging with it.
    static constexpr std::string_view DEBUGGER_SETTINGS = "debugger_settings";

    void AddKeys(KeyBucketMap& keyBucketDict) override;
    std::string_view GetBucketKey() const override { return BUCKET_KEY; }
};

// Level and stage index sit in the same bucket, so one SaveToDisk writes both in a single store
// entry.
class BucketGameCore final : public BucketBase
{
public:
    static constexpr std::string_view BUCKET_KEY = "BUCKET_GAME_CORE";
    static constexpr std::string_view PROGRESS_MANAGER_LEVEL_INDEX = "progress_manager_level_index";
    static constexpr std::string_view PROGRESS_MANAGER_STAGE_INDEX = "progress_manager_stage_index";

    void AddKeys(KeyBucketMap& keyBucketDict) override;
    std::string_view GetBucketKey() const override { return BUCKET_KEY; }
};

class BucketCore final : public BucketBase
{
public:
    static constexpr std::string_view BUCKET_KEY = "BUCKET_CORE";
    // The two keys are independent: setting or removing one leaves the other as it was, so code
    // that changes both has to write both.
    static constexpr std::string_view IDFA_HARD_ANSWERED = "IDFA_HARD_ANSWERED";
    static constexpr std::string_view IDFA_HARD_ACCEPTED = "IDFA_HARD_ACCEPTED";

    void AddKeys(KeyBucketMap& keyBucketDict) override;
    std::string_view GetBucketKey() const override { return BUCKET_KEY; }
};

// Its keys are plain value keys with no trailing underscore, unlike those of the next bucket.
class BucketAds final : public BucketBase
{
public:
    static constexpr std::string_view BUCKET_KEY = "BUCKET_ADS";
    static constexpr std::string_view ADS_WATCHED = "ads_watched";
    static constexpr std::string_view FREE_NO_ADS_TIME = "free_no_ads_time";
    static constexpr std::string_view CUSTOM_FIREBASE_AD = "custom_firebase_ad";

    void AddKeys(KeyBucketMap& keyBucketDict) override;
    std::string_view GetBucketKey() const override { return BUCKET_KEY; }
};

class BucketGDPR final : public BucketBase
{
public:
    // Has no "BUCKET_" prefix, unlike most names here. It has to stay that way for saved text to
    // be found; the damaged copy goes to "GDPR_damaged".
    static constexpr std::string_view BUCKET_KEY = "GDPR";
    // The stored key is this text followed directly by the sub-key: "x" gives "agreed_x". The
    // underscore is the only separator.
    static constexpr std::string_view AGREED = "agreed_";
    // Starts with a different letter than "agreed_", so no sub-key can make the two stored keys
    // equal.
    static constexpr std::string_view TIME_AGREED = "time_agreed_";

    void AddKeys(KeyBucketMap& keyBucketDict) override;
    std::string_view GetBucketKey() const override { return BUCKET_KEY; }
};

class BucketProducts final : public BucketBase
{
public:
    static constexpr std::string_view BUCKET_KEY = "BUCKET_PRODUCTS";
    static constexpr std::string_view UPGRADE_RESTORE_REQUIRED = "upgrade_restore_required";
    // Ends in an underscore like the GDPR keys: sub-key "a" gives "VIDEO_REWARD_KEY_a", so one
    // declared key can cover many stored values.
    static constexpr std::string_view VIDEO_REWARD_KEY = "VIDEO_REWARD_KEY_";

    void AddKeys(KeyBucketMap& keyBucketDict) override;
    std::string_view GetBucketKey() const override { return BUCKET_KEY; }
};

// The offer time and the repeat values are separate keys, so clearing only some of them leaves the
// rest in force; ClearValues drops them all at once.
class BucketSpecialOffer final : public BucketBase
{
public:
    static constexpr std::string_view BUCKET_KEY = "BUCKET_SPECIAL_OFFER";
    static constexpr std::string_view LAST_OFFER_TIME = "last_offer_time";
    static constexpr std::string_view REPEAT_COOLDOWN_BOOTS_AT_LAST_SHOWN = "repeat_cooldown_boots_at_last_shown";
    static constexpr std::string_view REPEAT_COOLDOWN_SESSIONS_AT_LAST_SHOWN = "repeat_cooldown_sessions_at_last_shown";
    static constexpr std::string_view REPEAT_COOLDOWN_LAST_SHOWN_TIME = "repeat_cooldown_last_shown_time";
    static constexpr std::string_view REPEAT_SHOWN_COUNT = "repeat_shown_count";

    void AddKeys(KeyBucketMap& keyBucketDict) override;
    std::string_view GetBucketKey() const override { return BUCKET_KEY; }
};

class BucketCrossPromotion final : public BucketBase
{
public:
    static constexpr std::string_view BUCKET_KEY = "BUCKET_CROSS_PROMOTION";
    // Constant and stored text use different words here and in several keys below. When looking
    // through saved data, search for the text, not the constant's name.
    static constexpr std::string_view CROSSPROMO_BOOT_COUNTER = "interstitial_boot_counter";
    static constexpr std::string_view CROSSPROMO_BOOT_FIRST = "interstitial_boot_first";
    // The constant and its text are spelled differently. Renaming the constant touches only code,
    // while changing the text loses the saved value.
    static constexpr std::string_view INTERSTITITAL_SHOWN_TIMESTAMP = "interstitial_shown_timestamp";
    static constexpr std::string_view INTERSTITITAL_SHOWN_THIS_SESSION = "interstitial_shown_this_session";
    // Saved as "banner_first", although the constant speaks of ADD; the counter below follows the
    // same pattern.
    static constexpr std::string_view CROSSPROMO_ADD_FIRST = "banner_first";
    static constexpr std::string_view CROSSPROMO_ADD_COUNTER = "banner_counter";
    // These three texts use mixed case, and lookups need that exact case.
    static constexpr std::string_view PROMOTION_HASH = "CrossPromotionLocHash";
    static constexpr std::string_view PROMOTION_INDEX = "CrossPromotionLocIndex";
    static constexpr std::string_view PROMOTION_DAY = "CrossPromotionLocDay";

    void AddKeys(KeyBucketMap& keyBucketDict) override;
    std::string_view GetBucketKey() const override { return BUCKET_KEY; }
};

class BucketAudio final : public BucketBase
{
public:
    // Another name without the "BUCKET_" prefix; its damaged copy goes to "Audio_damaged".
    static constexpr std::string_view BUCKET_KEY = "Audio";
    static constexpr std::string_view MUSIC_ENABLED = "MUSIC_ENABLED";
    static constexpr std::string_view SFX_ENABLED = "SFX_ENABLED";

    void AddKeys(KeyBucketMap& keyBucketDict) override;
    std::string_view GetBucketKey() const override { return BUCKET_KEY; }
};

// Holds the flag that RatingsManager checks first on each request and sets once a pop-up has
// opened.
class BucketRating final : public BucketBase
{
public:
    static constexpr std::string_view BUCKET_KEY = "BUCKET_RATING";
    // An absent value reads as false there, so if this bucket is cleared or starts empty after
    // damage, the prompt may show again.
    static constexpr std::string_view RATING_SHOWN = "RATING_SHOWN";

    void AddKeys(KeyBucketMap& keyBucketDict) override;
    std::string_view GetBucketKey() const override { return BUCKET_KEY; }
};

class BucketHaptic final : public BucketBase
{
public:
    // The stored name ends in "_MANAGER" and so differs from the class name; it is the stored name
    // that finds the saved text.
    static constexpr std::string_view BUCKET_KEY = "BUCKET_HAPTIC_MANAGER";
    static constexpr std::string_view HAPTIC_ENABLED = "haptic_enabled";

    void AddKeys(KeyBucketMap& keyBucketDict) override;
    std::string_view GetBucketKey() const override { return BUCKET_KEY; }
};

// The value key has the same text as its constant, so here a search for either finds both.
class BucketClientAB final : public BucketBase
{
public:
    static constexpr std::string_view BUCKET_KEY = "BUCKET_CLIENT_AB";
    static constexpr std::string_view AB_TEST_GROUP = "AB_TEST_GROUP";

    void AddKeys(KeyBucketMap& keyBucketDict) override;
    std::string_view GetBucketKey() const override { return BUCKET_KEY; }
};

class BucketAnalyticsProviderLocalStorage final : public BucketBase
{
public:
    static constexpr std::string_view BUCKET_KEY = "BUCKET_ANALYTICS_PROVIDER_LOCAL_STORAGE";
    // Count and JSON are two values with no link between them in the bucket; code that changes one
    // has to keep the other in step.
    static constexpr std::string_view ITEM_COUNT = "item_count";
    static constexpr std::string_view ITEM_JSON = "item_json";

    void AddKeys(KeyBucketMap& keyBucketDict) override;
    std::string_view GetBucketKey() const override { return BUCKET_KEY; }
};

class BucketAnalytics final : public BucketBase
{
public:
    static constexpr std::string_view BUCKET_KEY = "BUCKET_ANALYTICS";
    // Lives in a bucket of its own, so clearing the provider storage above does not reset it.
    static constexpr std::string_view SENT_PLAYER_INSTALL_EVENT = "sent_player_install_event";

    void AddKeys(KeyBucketMap& keyBucketDict) override;
    std::string_view GetBucketKey() const override { return BUCKET_KEY; }
};

}
