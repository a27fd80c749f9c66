/*
 * Defines each analytics key as a class of its own, so that the key text and its value kind are
 * fixed at compile time. Code that stores a value names the class as a template argument and takes
 * the text from the static `Key()`, while code that holds a `BaseParameterType` reaches the same
 * text and kind through virtual calls. Most keys wrap a string literal in `NamedParameter`; the
 * generic ones build their text from a value type and an index on first use. The classes hold no
 * data per object, so one shared instance of each is enough.
 */
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "backend/Dynamic.h"

namespace QVAnalytics::Analytics
{

// The value kinds a schema key accepts; `Dynamic::Kind` names the same kinds.
template<class T>
constexpr Dynamic::Kind KindOf()
{
    // The match is on the exact type, with no conversions: `const char*` or an unsigned integer
    // falls through to Null. A new value kind therefore needs a branch here before a parameter can
    // use it.
    if constexpr (std::is_same_v<T, bool>)
        return Dynamic::Kind::Bool;
    else if constexpr (std::is_same_v<T, std::int32_t>)
        return Dynamic::Kind::Int32;
    else if constexpr (std::is_same_v<T, std::int64_t>)
        return Dynamic::Kind::Int64;
    else if constexpr (std::is_same_v<T, float>)
        return Dynamic::Kind::Float;
    else if constexpr (std::is_same_v<T, double>)
        return Dynamic::Kind::Double;
    else if constexpr (std::is_same_v<T, std::string>)
        return Dynamic::Kind::String;
    else
        return Dynamic::Kind::Null;
}

// A compile-time key text, so that a parameter class carries its key in its type.
template<std::size_t N>
struct ParameterName
{
    // Not marked explicit, so that a plain literal can stand as a template argument, with N
    // deduced from it. All N characters are copied, the closing zero included, which leaves no
    // element of `value` unset.
    constexpr ParameterName(const char (&text)[N]) { std::copy_n(text, N, value); }
    // Drops the closing zero: "app_ad_id" gives N = 10 and a view of 9 characters. The view points
    // into this object and must not outlive it.
    constexpr std::string_view View() const { return std::string_view(value, N - 1); }
    // Has to stay public: a class type can be a template argument only when its members are
    // public.
    char value[N];
};

// Every schema key is one parameter class: `Name()` is its JSON key and `Type` the one value type it
// accepts. The classes are stateless; `AnalyticParameterTypes::GetParameterType<P>()` hands out a
// single shared instance where an object is wanted.
class BaseParameterType
{
public:
    virtual ~BaseParameterType() = default;
    // Returns a view, so an override must point at text that outlives the call. Both overrides
    // below use static storage.
    virtual std::string_view Name() const = 0;
    virtual Dynamic::Kind Type() const = 0;
};

// Binds one key text and one value type. `Key()` and `NAME` serve code that knows the class at
// compile time, `Name()` and `Type()` serve code that has only the base.
template<ParameterName KEY, class T>
struct NamedParameter : BaseParameterType
{
    using ValueType = T;
    // The view stays valid for the whole run because a class-type template argument is an object
    // with static storage.
    static constexpr std::string_view NAME = KEY.View();
    static constexpr Dynamic::Kind KIND = KindOf<T>();
    static std::string_view Key() { return NAME; }
    std::string_view Name() const override { return NAME; }
    Dynamic::Kind Type() const override { return KIND; }
};

namespace AnalyticParameterTypes
{

template<class P>
const P& GetParameterType()
{
    // Built on the first call for each P, and the language makes that first initialization thread
    // safe. Callers get a reference to the shared object and must not delete it.
    static const P s_instance;
    return s_instance;
}

// The numbered parameters of `GenericEvent`: "generic_" + type + "_" + index.
template<class T>
constexpr std::string_view GenericTypeText()
{
    // The word becomes part of the key, so changing one renames the stored parameter.
    // `GenericEvent` has setters for int, string, float and bool, and each has its own word, so
    // one index can carry all four without a clash.
    if constexpr (std::is_same_v<T, std::int32_t>)
        return "int";
    else if constexpr (std::is_same_v<T, std::string>)
        return "string";
    else if constexpr (std::is_same_v<T, float>)
        return "float";
    else if constexpr (std::is_same_v<T, bool>)
        return "bool";
    else
        return "unkown";
}

// The key contains a number, so it is joined at run time instead of being a literal as in
// `NamedParameter`.
template<class T, std::int32_t INDEX>
struct GenericParameter : BaseParameterType
{
    using ValueType = T;
    static constexpr Dynamic::Kind KIND = KindOf<T>();
    static const std::string& Key()
    {
        // For T = std::int32_t and INDEX = 3 the parts give "generic_int_3". The string is static,
        // so the join runs once per type and index, and the view returned by `Name()` stays valid.
        static const std::string s_name = "generic_" + std::string(GenericTypeText<T>()) + "_" + std::to_string(INDEX);
        return s_name;
    }
    std::string_view Name() const override { return Key(); }
    Dynamic::Kind Type() const override { return KIND; }
};

// Fixes the index and leaves only the value type open. `GenericEvent::SetGenericParam` picks among
// these five templates with a switch on its run-time index.
template<class T>
struct GenericParameter0 : GenericParameter<T, 0>
{
};
template<class T>
struct GenericParameter1 : GenericParameter<T, 1>
{
};
template<class T>
struct GenericParameter2 : GenericParameter<T, 2>
{
};
template<class T>
struct GenericParameter3 : GenericParameter<T, 3>
{
};
// The highest index there is. A sixth slot needs a class here and a case in `SetGenericParam`,
// which drops other indexes.
template<class T>
struct GenericParameter4 : GenericParameter<T, 4>
{
};

// The bool keys start here. From here on the bodies stay empty, since key and type both come from
// the template arguments. Renaming a struct leaves the data unchanged, whereas editing the literal
// changes the key that is sent.
struct AppActionAccepted : NamedParameter<"app_action_accepted", bool>
{
};
struct AppAdNoFill : NamedParameter<"app_ad_no_fill", bool>
{
};
struct GameStageRewardUsed : NamedParameter<"game_stage_reward_used", bool>
{
};
// The Int32 keys start here. Their values must fit in -2147483648 to 2147483647.
struct AppActionValue : NamedParameter<"app_action_value", std::int32_t>
{
};
struct AppAdGroupPriority : NamedParameter<"app_ad_group_priority", std::int32_t>
{
};
struct AppAdPartitionIndex : NamedParameter<"app_ad_partition_index", std::int32_t>
{
};
struct AppAdStageIndex : NamedParameter<"app_ad_stage_index", std::int32_t>
{
};
struct AppAdValue : NamedParameter<"app_ad_value", std::int32_t>
{
};
struct AppAttributionValue : NamedParameter<"app_attribution_value", std::int32_t>
{
};
struct AppCampaignImpressionIndex : NamedParameter<"app_campaign_impression_index", std::int32_t>
{
};
// `BaseSchema` fills this with the UTC offset in hours. The kind is Int32, so a zone such as
// UTC+5:30 has no exact value here.
struct EventInfoTimezoneOffset : NamedParameter<"event_info_timezone_offset", std::int32_t>
{
};
struct GameBootCount : NamedParameter<"game_boot_count", std::int32_t>
{
};
struct GameDeviceScreenHeight : NamedParameter<"game_device_screen_height", std::int32_t>
{
};
struct GameDeviceScreenWidth : NamedParameter<"game_device_screen_width", std::int32_t>
{
};
struct GameDeviceSystemMemory : NamedParameter<"game_device_system_memory", std::int32_t>
{
};
struct GameItemValue : NamedParameter<"game_item_value", std::int32_t>
{
};
struct GameLevelValue : NamedParameter<"game_level_value", std::int32_t>
{
};
// Int32, unlike `GameCurrencyBalance`, which is Int64: an amount that fits there may not fit here.
struct GameStageBalance : NamedParameter<"game_stage_balance", std::int32_t>
{
};
struct GameStageCount : NamedParameter<"game_stage_count", std::int32_t>
{
};
struct GameStageEnvObjectCount : NamedParameter<"game_stage_env_object_count", std::int32_t>
{
};
struct GameStageEnvObjectDamage : NamedParameter<"game_stage_env_object_damage", std::int32_t>
{
};
struct GameStageEnvObjectHealth : NamedParameter<"game_stage_env_object_health", std::int32_t>
{
};
struct GameStagePlayerObjectCount : NamedParameter<"game_stage_player_object_count", std::int32_t>
{
};
struct GameStagePlayerObjectDamage : NamedParameter<"game_stage_player_object_damage", std::int32_t>
{
};
struct GameStagePlayerObjectHealth : NamedParameter<"game_stage_player_object_health", std::int32_t>
{
};
struct GameStagePosition : NamedParameter<"game_stage_position", std::int32_t>
{
};
struct GameStageScore : NamedParameter<"game_stage_score", std::int32_t>
{
};
struct GameStageValue : NamedParameter<"game_stage_value", std::int32_t>
{
};
// The Int64 keys start here.
struct AppAdLoadTime : NamedParameter<"app_ad_load_time", std::int64_t>
{
};
// Carries the engine session number, which `BaseSchema` takes from the session state, or 0 without
// an application. It stays the same when a resume starts a new game session; `GameSessionId` is
// the one that changes.
struct AppSessionId : NamedParameter<"app_session_id", std::int64_t>
{
};
struct AppTransactionId : NamedParameter<"app_transaction_id", std::int64_t>
{
};
struct EventInfoCreated : NamedParameter<"event_info_created", std::int64_t>
{
};
// Stamped each time the event's data is fetched. With created = 1000 and submitted = 61000, the
// event lived 60000 ms before that fetch.
struct EventInfoSubmitted : NamedParameter<"event_info_submitted", std::int64_t>
{
};
struct GameCurrencyAdjustment : NamedParameter<"game_currency_adjustment", std::int64_t>
{
};
struct GameCurrencyBalance : NamedParameter<"game_currency_balance", std::int64_t>
{
};
// A whole number, while `GameSettingsDuration` is a float, so a fraction of a unit cannot be kept
// here.
struct GameStageDuration : NamedParameter<"game_stage_duration", std::int64_t>
{
};
// The Float keys start here. This key ends in "_usd" although the class name does not, so look it
// up by its literal when matching stored data.
struct AppAdBid : NamedParameter<"app_ad_bid_usd", float>
{
};
struct AppAttributionCummulative : NamedParameter<"app_attribution_cummulative", float>
{
};
struct AppCampaignBid : NamedParameter<"app_campaign_bid", float>
{
};
struct AppCampaignLtv : NamedParameter<"app_campaign_ltv", float>
{
};
struct AppCampaignProbability : NamedParameter<"app_campaign_probability", float>
{
};
struct AppUserLtv : NamedParameter<"app_user_ltv", float>
{
};
struct GameDeviceScreenDpi : NamedParameter<"game_device_screen_dpi", float>
{
};
struct GameDeviceScreenSize : NamedParameter<"game_device_screen_size", float>
{
};
struct GameSettingsDuration : NamedParameter<"game_settings_duration", float>
{
};
struct GameStageDistance : NamedParameter<"game_stage_distance", float>
{
};
struct GameStageProgression : NamedParameter<"game_stage_progression", float>
{
};
// The one Double key. A float keeps about 7 significant digits: 12345.678901 would come back as
// roughly 12345.6787.
struct AppAdPublisherRevenue : NamedParameter<"app_ad_publisher_revenue", double>
{
};
// The String keys start here and run to the end. An identifier made of digits stays text, so "007"
// keeps its zeros.
struct AppActionContext : NamedParameter<"app_action_context", std::string>
{
};
struct AppActionId : NamedParameter<"app_action_id", std::string>
{
};
struct AppActionType : NamedParameter<"app_action_type", std::string>
{
};
struct AppAdContext : NamedParameter<"app_ad_context", std::string>
{
};
struct AppAdCountry : NamedParameter<"app_ad_country", std::string>
{
};
struct AppAdCurrency : NamedParameter<"app_ad_currency", std::string>
{
};
struct AppAdData : NamedParameter<"app_ad_data", std::string>
{
};
struct AppAdGroupId : NamedParameter<"app_ad_group_id", std::string>
{
};
struct AppAdGroupName : NamedParameter<"app_ad_group_name", std::string>
{
};
struct AppAdGroupType : NamedParameter<"app_ad_group_type", std::string>
{
};
struct AppAdId : NamedParameter<"app_ad_id", std::string>
{
};
struct AppAdImpressionId : NamedParameter<"app_ad_impression_id", std::string>
{
};
struct AppAdLocation : NamedParameter<"app_ad_location", std::string>
{
};
// The kind is String, so a JSON document goes in as one text and not as a nested table.
struct AppAdMopubJson : NamedParameter<"app_ad_mopub_json", std::string>
{
};
struct AppAdNetworkName : NamedParameter<"app_ad_network_name", std::string>
{
};
struct AppAdNetworkPlacementId : NamedParameter<"app_ad_network_placement_id", std::string>
{
};
struct AppAdPrecision : NamedParameter<"app_ad_precision", std::string>
{
};
struct AppAdProvider : NamedParameter<"app_ad_provider", std::string>
{
};
struct AppAdType : NamedParameter<"app_ad_type", std::string>
{
};
struct AppAdUniqueId : NamedParameter<"app_ad_unique_id", std::string>
{
};
struct AppAdUnitFormat : NamedParameter<"app_ad_unit_format", std::string>
{
};
struct AppAdUnitId : NamedParameter<"app_ad_unit_id", std::string>
{
};
struct AppAdUnitName : NamedParameter<"app_ad_unit_name", std::string>
{
};
// As text, "1.10" stays distinct from "1.1", which a numeric kind would merge.
struct AppAdVersion : NamedParameter<"app_ad_version", std::string>
{
};
struct AppAttributionContext : NamedParameter<"app_attribution_context", std::string>
{
};
struct AppAttributionType : NamedParameter<"app_attribution_type", std::string>
{
};
struct AppCampaignId : NamedParameter<"app_campaign_id", std::string>
{
};
struct AppCampaignTenjinCampaignName : NamedParameter<"app_campaign_tenjin_campaign_name", std::string>
{
};
struct AppCampaignType : NamedParameter<"app_campaign_type", std::string>
{
};
struct AppCreativeId : NamedParameter<"app_creative_id", std::string>
{
};
struct AppCreativeTargetGameId : NamedParameter<"app_creative_target_game_id", std::string>
{
};
// Read once, when the schema is constructed, and empty if there is no server access then. Unlike
// `GamePlayerId` it is not refreshed later.
struct AppInstallId : NamedParameter<"app_install_id", std::string>
{
};
// Overwritten from the schema's event name whenever the data is fetched, so a value set by hand
// does not last. A schema without a name sends an empty text.
struct EventInfoType : NamedParameter<"event_info_type", std::string>
{
};
// The class says "Joint" but the key says "join". `OpenSchema` fills it for schemas that require a
// join key, once an id has been recorded for them.
struct EventJointID : NamedParameter<"event_join_id", std::string>
{
};
struct GameAdvertiserId : NamedParameter<"game_advertiser_id", std::string>
{
};
struct GameCurrencyContext : NamedParameter<"game_currency_context", std::string>
{
};
struct GameCurrencyType : NamedParameter<"game_currency_type", std::string>
{
};
struct GameDeviceCountry : NamedParameter<"game_device_country", std::string>
{
};
struct GameDeviceModel : NamedParameter<"game_device_model", std::string>
{
};
struct GameDeviceOS : NamedParameter<"game_device_os", std::string>
{
};
struct GameDevicePlatform : NamedParameter<"game_device_platform", std::string>
{
};
struct GameDeviceProcessorType : NamedParameter<"game_device_processor_type", std::string>
{
};
struct GameDeviceType : NamedParameter<"game_device_type", std::string>
{
};
struct GameDeviceVersion : NamedParameter<"game_device_version", std::string>
{
};
// Filled from the constant `GAME_INFO_ID`, so it does not depend on session or player.
struct GameInfoId : NamedParameter<"game_info_id", std::string>
{
};
struct GameItemContext : NamedParameter<"game_item_context", std::string>
{
};
struct GameItemType : NamedParameter<"game_item_type", std::string>
{
};
struct GameLevelContext : NamedParameter<"game_level_context", std::string>
{
};
struct GameLevelId : NamedParameter<"game_level_id", std::string>
{
};
struct GameLevelType : NamedParameter<"game_level_type", std::string>
{
};
struct GameMlName : NamedParameter<"game_ml_name", std::string>
{
};
struct GameMlQuestion : NamedParameter<"game_ml_question", std::string>
{
};
struct GameMlTreatmentGroup : NamedParameter<"game_ml_treatment_group", std::string>
{
};
// String, while `GameItemValue`, `GameLevelValue` and `GameStageValue` are Int32: a number has to
// be turned into text first.
struct GameMlValue : NamedParameter<"game_ml_value", std::string>
{
};
// Set at construction and again at each fetch, so an event created before the player id was known
// still goes out with the current one.
struct GamePlayerId : NamedParameter<"game_player_id", std::string>
{
};
struct GameSegmentId : NamedParameter<"game_segment_id", std::string>
{
};
// Copied when the schema is constructed. An event left open across a session change keeps the id
// it started with.
struct GameSessionId : NamedParameter<"game_session_id", std::string>
{
};
struct GameStageContext : NamedParameter<"game_stage_context", std::string>
{
};
struct GameStageEnvObjectId : NamedParameter<"game_stage_env_object_id", std::string>
{
};
struct GameStageEnvObjectType : NamedParameter<"game_stage_env_object_type", std::string>
{
};
struct GameStageId : NamedParameter<"game_stage_id", std::string>
{
};
struct GameStageItem : NamedParameter<"game_stage_item", std::string>
{
};
// Text and not a bool, so an outcome is not limited to two values.
struct GameStageOutcome : NamedParameter<"game_stage_outcome", std::string>
{
};
struct GameStagePlayerObjectId : NamedParameter<"game_stage_player_object_id", std::string>
{
};
struct GameStagePlayerObjectType : NamedParameter<"game_stage_player_object_type", std::string>
{
};
struct GameStageRewardId : NamedParameter<"game_stage_reward_id", std::string>
{
};
struct GameStageRewardType : NamedParameter<"game_stage_reward_type", std::string>
{
};
struct GameStageType : NamedParameter<"game_stage_type", std::string>
{
};
// `BaseSchema` fills this from `VendorID::get()`, the same value that goes into the hash behind a
// new game session id.
struct GameVendorId : NamedParameter<"game_vendor_id", std::string>
{
};

}

}
