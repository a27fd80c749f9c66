/*
 * Builds the one-shot analytics events: a constructor names its event in m_eventName and writes
 * its arguments into the table inherited from BaseSchema through SetDictValue. Only the
 * progression and conversion events have setters, for keys that may follow before the event is
 * logged. SetDictValue compares types at compile time, so the C++ type of an argument has to stay
 * exactly that of its parameter class. Changing an argument from int32 to int64, say, would still
 * compile but lose the key.
 */
#include "core/Analytics/Schemas/ClosedSchemas.h"

#include <cctype>
#include <cmath>

#include "core/Utils/Application.h"
#include "platform/device/DeviceInfo.h"
#include "platform/engine/Application.h"

namespace QVAnalytics::Analytics
{

using namespace AnalyticParameterTypes;

namespace
{

constexpr const char* DEVICE_PLATFORM = "android";

std::string Lower(std::string text)
{
    for (char& c : text)
    {
        // The cast matters because std::tolower is undefined for negative values other than EOF,
        // which a plain char above 127 can become.
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return text;
}

}

PlayerInstallSchema::PlayerInstallSchema()
{
    m_eventName = "player_install";
    SetDictValue<GameDevicePlatform>(DEVICE_PLATFORM);
    SetDictValue<GameDeviceVersion>(QVCore::Utils::Application::GetApplicationVersion());
}

SessionSchema::SessionSchema(State state)
{
    m_eventName = "app_session";
    // Stays in upper case, unlike the lower-case texts that PlayerNotificationSchema writes under
    // the same key.
    SetDictValue<AppActionContext>(state == State::STARTED ? "STARTED" : "ENDED");
}

PlayerCreatedSchema::PlayerCreatedSchema(const std::optional<std::string>& countryCode,
                                         const std::vector<std::string>& segmentIDs)
{
    m_eventName = "player_created";
    Platform::DeviceProfile profile;
    // Without a current application the profile keeps its default values, and the device keys are
    // filled from those.
    if (Platform::Application* app = Platform::Application::Current())
    {
        profile = app->Service<Platform::DeviceInfo>().Profile();
    }
    SetDictValue<GameDevicePlatform>(DEVICE_PLATFORM);
    SetDictValue<GameDeviceVersion>(QVCore::Utils::Application::GetApplicationVersion());
    SetDictValue<GameDeviceModel>(profile.model);
    SetDictValue<GameDeviceOS>(profile.operatingSystem);
    SetDictValue<GameDeviceScreenDpi>(profile.dpi);
    SetDictValue<GameDeviceScreenHeight>(profile.screenHeightPx);
    SetDictValue<GameDeviceScreenWidth>(profile.screenWidthPx);
    SetDictValue<GameDeviceSystemMemory>(profile.systemMemoryMB);
    SetDictValue<GameDeviceProcessorType>(profile.processor);
    // Unlike the other texts here, the country is left out altogether when it is absent or empty.
    SetIfSet<GameDeviceCountry>(*this, countryCode);
    std::string segments;
    for (const std::string& segment : segmentIDs)
    {
        // Joins the ids with commas: {"a", "b"} gives "a,b". The comma depends on the text so far
        // and not on the position, so an empty first id leaves no leading comma. An empty list
        // gives an empty text, which is still handed to SetDictValue.
        segments += segments.empty() ? segment : "," + segment;
    }
    SetDictValue<GameSegmentId>(segments);
    float diagonalInches = 0.0f;
    // The guard avoids a division by zero; the diagonal then stays 0 and the device counts as
    // "MOBILE".
    if (profile.dpi != 0.0f)
    {
        const float width = static_cast<float>(profile.screenWidthPx);
        const float height = static_cast<float>(profile.screenHeightPx);
        // The pixel diagonal divided by the pixels per inch: 1080 x 2400 at 400 dpi is about 2632
        // / 400 = 6.58 inches, hence "MOBILE"; 1200 x 1920 at 240 dpi is about 2264 / 240 = 9.4
        // inches, hence "TABLET".
        diagonalInches = std::sqrt(width * width + height * height) / profile.dpi;
    }
    SetDictValue<GameDeviceScreenSize>(diagonalInches);
    // Strictly greater, so a diagonal of exactly 6.75 inches still counts as "MOBILE".
    SetDictValue<GameDeviceType>(diagonalInches > TABLET_DIAGONAL_INCHES ? "TABLET" : "MOBILE");
}

GameLoadedSchema::GameLoadedSchema(float gameSettingsDuration, std::int32_t gameBootCount)
{
    m_eventName = "game_loaded";
    SetDictValue<GameSettingsDuration>(gameSettingsDuration);
    SetDictValue<GameBootCount>(gameBootCount);
}

GameLevelProgressSchema::GameLevelProgressSchema(std::int32_t level, std::int32_t stage, ProgressState progressState)
{
    m_eventName = "game_level_progress";
    SetDictValue<GameLevelValue>(level);
    SetDictValue<GameStageValue>(stage);
    // Anything other than START and COMPLETE becomes "fail", a value outside the enum included.
    const char* context = progressState == ProgressState::START      ? "start"
                          : progressState == ProgressState::COMPLETE ? "complete"
                                                                     : "fail";
    SetDictValue<GameStageContext>(context);
}

GameItemSchema::GameItemSchema(const std::string& itemID, std::int32_t quantity, const std::string& context)
{
    m_eventName = "game_item";
    SetDictValue<GameItemType>(itemID);
    SetDictValue<GameItemValue>(quantity);
    SetDictValue<GameItemContext>(context);
}

CurrencyTransactionSchema::CurrencyTransactionSchema(CurrencyType currencyType,
                                                     const std::optional<std::string>& currencyCode,
                                                     std::int64_t currencyValue, std::int64_t newBalance,
                                                     const std::string& description)
{
    m_eventName = "currency_transaction";
    // Hard currency ignores the code. A soft currency appends it, so "gems" gives
    // "soft_currency_gems", while an absent or empty code gives plain "soft_currency" without a
    // trailing underscore.
    std::string type = "hard_currency";
    if (currencyType != CurrencyType::HARD)
    {
        type = currencyCode && !currencyCode->empty() ? "soft_currency_" + *currencyCode : "soft_currency";
    }
    SetDictValue<GameCurrencyType>(type);
    SetDictValue<GameCurrencyAdjustment>(currencyValue);
    SetDictValue<GameCurrencyBalance>(newBalance);
    SetDictValue<GameCurrencyContext>(description);
}

const char* PlayerInteractionSchema::ActionName(InteractionAction action)
{
    // The names stand in the order of the enumerators, so a new action needs its name at the same
    // position: TRIPLE is 3 and picks NAMES[3].
    static constexpr const char* NAMES[] = {"TOGGLED", "COLLECT", "DOUBLE", "TRIPLE", "ACCEPT", "DECLINE",
                                            "CORRECT", "WRONG",   "CLICK",  "EXIT",   "NONE"};
    // A negative value turns into a huge unsigned index, so the one comparison below catches both
    // ends and gives "NONE".
    const auto index = static_cast<std::size_t>(action);
    return index < std::size(NAMES) ? NAMES[index] : "NONE";
}

// Turns the action into its text and delegates, so that the table is filled in one place for both
// overloads.
PlayerInteractionSchema::PlayerInteractionSchema(const std::string& systemInteractWith,
                                                 InteractionAction interactionAction, std::int32_t value)
    : PlayerInteractionSchema(systemInteractWith, std::string(ActionName(interactionAction)), value)
{
}

PlayerInteractionSchema::PlayerInteractionSchema(const std::string& systemInteractWith,
                                                 const std::string& interactionAction, std::int32_t value)
{
    m_eventName = "player_interaction";
    SetDictValue<AppActionContext>(systemInteractWith);
    SetDictValue<AppActionType>(interactionAction);
    SetDictValue<AppActionValue>(value);
}

// Only the type is set here; the context and value keys stay absent until their setters run, and
// calling a setter again replaces the earlier value.
ProgressionSchema::ProgressionSchema(const std::string& itemName)
{
    m_eventName = "progression";
    SetDictValue<AppActionType>(itemName);
}

void ProgressionSchema::SetDescription(const std::string& desc)
{
    SetDictValue<AppActionContext>(desc);
}

void ProgressionSchema::SetValue(std::int32_t val)
{
    SetDictValue<AppActionValue>(val);
}

// Has the shape of ProgressionSchema but writes under the attribution keys, with a separate float
// key for the cumulative value.
TenjinConversionSchema::TenjinConversionSchema(const std::string& itemName)
{
    m_eventName = "tenjin_conversion";
    SetDictValue<AppAttributionType>(itemName);
}

void TenjinConversionSchema::SetDescription(const std::string& desc)
{
    SetDictValue<AppAttributionContext>(desc);
}

void TenjinConversionSchema::SetValue(std::int32_t val)
{
    SetDictValue<AppAttributionValue>(val);
}

void TenjinConversionSchema::SetCummulativeValue(float val)
{
    SetDictValue<AppAttributionCummulative>(val);
}

// Stores the text as received; no hashing happens here, so it has to be done before the call.
AdvertisingIDSchema::AdvertisingIDSchema(const std::string& hashedAdvertisingID)
{
    m_eventName = "hashed_ad_id";
    SetDictValue<GameAdvertiserId>(hashedAdvertisingID);
}

PlayerNotificationSchema::PlayerNotificationSchema(PushNotificationAcceptance acceptance)
{
    m_eventName = "player_notification";
    // Goes out in lower case as "accepted" or "rejected"; every value other than ACCEPTED counts
    // as rejected.
    SetDictValue<AppActionContext>(Lower(acceptance == PushNotificationAcceptance::ACCEPTED ? "ACCEPTED" : "REJECTED"));
}

IDFAAnsweredSchema::IDFAAnsweredSchema(bool accepted)
{
    m_eventName = "idfa_answered";
    SetDictValue<AppActionAccepted>(accepted);
}

// All four texts are passed on even when empty, as none goes through SetIfSet.
MLOptimiseSchema::MLOptimiseSchema(const std::string& mlName, const std::string& mlValue, const std::string& mlQuestion,
                                   const std::string& mlTreatmentGroup)
{
    m_eventName = "ml_optimise";
    SetDictValue<GameMlName>(mlName);
    SetDictValue<GameMlValue>(mlValue);
    SetDictValue<GameMlQuestion>(mlQuestion);
    SetDictValue<GameMlTreatmentGroup>(mlTreatmentGroup);
}

}
