/*
 * Gives game code one front for the framework's services. A typical call asks the hub for the
 * service it needs, forwards its arguments when that service is registered, and otherwise returns
 * a neutral answer or does nothing. Some calls build on others: reward adverts use the
 * airplane-mode test, the info pop-up and the localised texts, and texts with arguments go through
 * FormatComposite, a single-pass parser that gives no result for a malformed format. No service
 * pointer is kept between calls, so a service registered later is picked up by the next call.
 */
#include "core/Quorvin.h"

#include <cctype>
#include <utility>

#include "core/Analytics/Schemas/OpenSchemas.h"
#include "core/Stats/UseStatsManager.h"
#include "gameplay/Interstitial/InterstitialManager.h"

namespace
{

// The widest field a format item may ask for; a wider one in a text from outside counts as
// malformed rather than making the app allocate that much.
constexpr std::size_t MAX_FORMAT_WIDTH = 1000000;

// Reads decimal digits from the position onwards and leaves it on the first character after them.
// False when there is no digit or the number exceeds the limit; the position may then stand inside
// the number, so callers give up on the whole text.
bool ReadNumber(std::string_view text, std::size_t& at, std::size_t& value)
{
    const std::size_t start = at;
    value = 0;
    // The cast matters for bytes above 127, as in UTF-8 text: a negative char passed to isdigit is
    // undefined behaviour.
    while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])))
    {
        value = value * 10 + static_cast<std::size_t>(text[at] - '0');
        // Testing after every digit also keeps the value from overflowing: it is at most 1000000
        // before the next digit, so it never grows past 10000009.
        if (value > MAX_FORMAT_WIDTH)
        {
            return false;
        }
        ++at;
    }
    return at > start;
}

void SkipSpaces(std::string_view text, std::size_t& at)
{
    while (at < text.size() && text[at] == ' ')
    {
        ++at;
    }
}

}

// Copies plain characters and replaces items of the form {index,width:format}. With the argument
// "abc", "{0,5}" gives two spaces and "abc", while "{0,-5}" gives "abc" and two spaces. Any
// malformed item makes the whole result nullopt, so no half-filled text gets out.
std::optional<std::string> Quorvin::FormatComposite(std::string_view format, const std::vector<std::string>& arguments)
{
    std::string out;
    out.reserve(format.size());
    std::size_t at = 0;
    while (at < format.size())
    {
        const char c = format[at];
        if (c == '}')
        {
            if (at + 1 < format.size() && format[at + 1] == '}')
            {
                out.push_back('}');
                at += 2;
                continue;
            }
            // A closing brace that belongs to no item must be doubled; a lone one makes the text
            // malformed.
            return std::nullopt;
        }
        if (c != '{')
        {
            out.push_back(c);
            ++at;
            continue;
        }
        // Doubled braces are handled before items, so "{{0}}" comes out as "{0}" and uses no
        // argument.
        if (at + 1 < format.size() && format[at + 1] == '{')
        {
            out.push_back('{');
            at += 2;
            continue;
        }
        ++at;
        std::size_t index = 0;
        // The index must follow the brace at once: "{ 0}" is malformed, and so is "{2}" with two
        // arguments. Spaces are accepted only after the index and around the width.
        if (!ReadNumber(format, at, index) || index >= arguments.size())
        {
            return std::nullopt;
        }
        SkipSpaces(format, at);
        std::size_t width = 0;
        bool leftAligned = false;
        if (at < format.size() && format[at] == ',')
        {
            ++at;
            SkipSpaces(format, at);
            if (at < format.size() && format[at] == '-')
            {
                leftAligned = true;
                ++at;
            }
            // A comma demands a width, so "{0,}" is malformed.
            if (!ReadNumber(format, at, width))
            {
                return std::nullopt;
            }
            SkipSpaces(format, at);
        }
        // The format part is skipped, because the arguments are already texts: "{0:N2}" inserts
        // the argument unchanged. It ends at the first closing brace, even a doubled one.
        if (at < format.size() && format[at] == ':')
        {
            while (at < format.size() && format[at] != '}')
            {
                ++at;
            }
        }
        // Catches an item cut off by the end of the text, as in "{0", and stray characters, as in
        // "{0 x}".
        if (at >= format.size() || format[at] != '}')
        {
            return std::nullopt;
        }
        ++at;
        const std::string& argument = arguments[index];
        // The sizes are unsigned, so they are compared before subtracting: width 2 with a 5-byte
        // argument would otherwise wrap to a huge padding. A longer argument is never cut.
        const std::size_t padding = width > argument.size() ? width - argument.size() : 0;
        if (!leftAligned)
        {
            out.append(padding, ' ');
        }
        out += argument;
        if (leftAligned)
        {
            out.append(padding, ' ');
        }
    }
    return out;
}

namespace
{

// Asked at every use rather than stored, so the calls below follow whatever core the hub holds at
// that moment.
QVCore::CoreAccess* Core()
{
    return QVCore::Zazoruze::Core();
}

}

std::int32_t Quorvin::GetInt(std::string_view bucketKey, std::int32_t defaultValue, std::string_view subKey)
{
    return Core() != nullptr ? Core()->GetInt(bucketKey, defaultValue, subKey) : defaultValue;
}

void Quorvin::SetInt(std::string_view bucketKey, std::int32_t value, std::string_view subKey)
{
    if (Core() != nullptr)
    {
        Core()->SetInt(bucketKey, value, subKey);
    }
}

// An absent value counts as 0. Without a core nothing is stored, yet the sum is still returned: an
// increment of 3 then gives 3 on every call.
std::int32_t Quorvin::IncrementAndSetInt(std::string_view bucketKey, std::string_view subKey, std::int32_t increment)
{
    const std::int32_t sum = GetInt(bucketKey, 0, subKey) + increment;
    SetInt(bucketKey, sum, subKey);
    return sum;
}

float Quorvin::GetFloat(std::string_view bucketKey, float defaultValue, std::string_view subKey)
{
    return Core() != nullptr ? Core()->GetFloat(bucketKey, defaultValue, subKey) : defaultValue;
}

void Quorvin::SetFloat(std::string_view bucketKey, float value, std::string_view subKey)
{
    if (Core() != nullptr)
    {
        Core()->SetFloat(bucketKey, value, subKey);
    }
}

bool Quorvin::GetBool(std::string_view bucketKey, bool defaultValue, std::string_view subKey)
{
    return Core() != nullptr ? Core()->GetBool(bucketKey, defaultValue, subKey) : defaultValue;
}

void Quorvin::SetBool(std::string_view bucketKey, bool value, std::string_view subKey)
{
    if (Core() != nullptr)
    {
        Core()->SetBool(bucketKey, value, subKey);
    }
}

std::int64_t Quorvin::GetLong(std::string_view bucketKey, std::int64_t defaultValue, std::string_view subKey)
{
    return Core() != nullptr ? Core()->GetLong(bucketKey, defaultValue, subKey) : defaultValue;
}

void Quorvin::SetLong(std::string_view bucketKey, std::int64_t value, std::string_view subKey)
{
    if (Core() != nullptr)
    {
        Core()->SetLong(bucketKey, value, subKey);
    }
}

std::optional<std::string> Quorvin::GetString(std::string_view bucketKey, std::optional<std::string> defaultValue,
                                              std::string_view subKey)
{
    // The default is moved only in the branch that has a core, so the other branch still returns
    // it intact.
    return Core() != nullptr ? Core()->GetString(bucketKey, std::move(defaultValue), subKey) : defaultValue;
}

void Quorvin::SetString(std::string_view bucketKey, std::optional<std::string> value, std::string_view subKey)
{
    if (Core() != nullptr)
    {
        Core()->SetString(bucketKey, std::move(value), subKey);
    }
}

void Quorvin::Save()
{
    if (Core() != nullptr)
    {
        Core()->SaveBucketData();
    }
}

// Reports the outcome through one of the two callbacks: success for a finished advert, fail for
// the other results. Either may be empty.
void Quorvin::ShowRewardAd(const std::string& location, std::function<void()> success, std::function<void()> fail)
{
    // The network rule's airplane-mode test is the device's reachability question; with no rule
    // registered the device counts as reachable and the advert layer decides.
    if (IsInAirplaneMode())
    {
        // A true airplane-mode answer requires a core, so this pop-up request has one to go to.
        // Here fail is passed on as the pop-up's closed callback, whereas the results below call
        // it directly after asking for their pop-up.
        ShowPopUpInfo([fail = std::move(fail)]() {
            if (fail)
            {
                fail();
            }
        });
        return;
    }
    // Takes ownership of both callbacks, since the result may arrive after this method has
    // returned.
    auto onResult = [success = std::move(success), fail = std::move(fail)](QVAds::Ads::VideoResult result) {
        switch (result)
        {
        case QVAds::Ads::VideoResult::Finished:
            if (success)
            {
                success();
            }
            // Returns instead of breaking, so that a finished advert does not reach the fail call
            // below the switch.
            return;
        case QVAds::Ads::VideoResult::Failed:
            ShowPopUpInfo({}, GetLocalisedText(NO_AD_TO_SHOW_KEY));
            break;
        case QVAds::Ads::VideoResult::FailedNoInternet:
            ShowPopUpInfo({});
            break;
        // A skipped advert gets no pop-up but still counts as a failure for the caller.
        case QVAds::Ads::VideoResult::Skipped:
            break;
        }
        if (fail)
        {
            fail();
        }
    };
    if (QVCore::AdsAccess* ads = QVCore::Zazoruze::Ads())
    {
        ads->ShowRewardAd(location, std::move(onResult));
    }
    else
    {
        // A missing advert service takes the same path as a failed advert, so the caller still
        // gets the pop-up request and its fail callback.
        onResult(QVAds::Ads::VideoResult::Failed);
    }
}

void Quorvin::ShowInterstitialAd(const std::string& location, std::function<void()> finished)
{
    if (QVGameplay::InterstitialManager* wrapper = QVGameplay::InterstitialManager::Instance())
    {
        wrapper->TryShowAd(location, std::move(finished));
    }
    else if (finished)
    {
        // With no manager the callback runs at once, so a game flow waiting on it goes on without
        // an advert.
        finished();
    }
}

void Quorvin::EnableBannerAds(bool enabled)
{
    if (QVCore::AdsAccess* ads = QVCore::Zazoruze::Ads())
    {
        ads->SetBannerAdsEnabled(enabled);
    }
}

bool Quorvin::TryToShowSpecialOfferAtLocation(const std::string& location)
{
    QVCore::MarketAccess* market = QVCore::Zazoruze::Market();
    return market != nullptr && market->TryToShowSpecialOfferAtLocation(location, true);
}

void Quorvin::IncreaseRewardAdOfferedCount()
{
    // Calls the analytics function directly instead of going through the hub, so it does not
    // depend on a registered analytics service.
    QVAnalytics::Analytics::IncreaseRewardAdOfferedCount();
}

std::shared_ptr<QVGameSettings::GameSettings::GameSettings> Quorvin::GetGameSettings()
{
    QVCore::GameSettingsAccess* settings = QVCore::Zazoruze::GameSettings();
    // Null without a settings service, so callers must test the result.
    return settings != nullptr ? settings->GetGameSettings() : nullptr;
}

bool Quorvin::CheckCanPlay(std::function<void()> closeCallback)
{
    // Without a core play may go on, and the callback is not called.
    return Core() == nullptr || Core()->CheckForConnectionToPlay(std::move(closeCallback));
}

bool Quorvin::IsInAirplaneMode()
{
    return Core() != nullptr && Core()->IsAirplaneMode();
}

std::string Quorvin::GetLocalisedText(const std::string& key)
{
    QVCore::LocalisationAccess* localisation = QVCore::Zazoruze::Localisation();
    // A missing service gives an empty text.
    return localisation != nullptr ? localisation->GetLocalisedString(key) : std::string();
}

std::string Quorvin::GetLocalisedText(const std::string& key, const std::vector<std::string>& formatting)
{
    std::string text = GetLocalisedText(key);
    std::optional<std::string> formatted = FormatComposite(text, formatting);
    // A text that cannot be formatted is returned as it stands: "Level {1}" with a single argument
    // stays "Level {1}", so a bad translation shows its placeholders instead of vanishing.
    return formatted ? std::move(*formatted) : text;
}

void Quorvin::SendEvent(const std::string& eventName)
{
    if (QVCore::AnalyticsAccess* analytics = QVCore::Zazoruze::Analytics())
    {
        analytics->SendEvent(eventName);
    }
}

void Quorvin::SendProgressionEvent(std::int32_t level, std::int32_t stage, QVAnalytics::Analytics::ProgressPhase phase,
                                   QVAnalytics::Analytics::ProgressState progressState, std::int32_t score)
{
    if (QVCore::AnalyticsAccess* analytics = QVCore::Zazoruze::Analytics())
    {
        analytics->SendProgressionEvent(level, stage, phase, progressState, score);
    }
}

void Quorvin::PlaySFX(const QVAudio::AudioClipReference& clipRef, std::uint64_t delay, bool force, bool looping,
                      std::function<void()> callback, std::int32_t channel, float pitch)
{
    // Without an audio service nothing plays and the callback is dropped uncalled, so no game step
    // should depend on it alone. PlayMusic behaves the same way.
    if (QVCore::AudioAccess* audio = QVCore::Zazoruze::Audio())
    {
        audio->PlaySFX(clipRef, delay, force, looping, std::move(callback), channel, pitch);
    }
}

void Quorvin::PlayMusic(const QVAudio::AudioClipReference& clipRef, std::uint64_t delay, bool force, bool looping,
                        std::function<void()> callback, std::int32_t channel, float pitch)
{
    if (QVCore::AudioAccess* audio = QVCore::Zazoruze::Audio())
    {
        audio->PlayMusic(clipRef, delay, force, looping, std::move(callback), channel, pitch);
    }
}

void Quorvin::StopSFX(std::int32_t channel)
{
    if (QVCore::AudioAccess* audio = QVCore::Zazoruze::Audio())
    {
        audio->Stop(channel);
    }
}

void Quorvin::PlayOneShotSFX(const QVAudio::AudioClipReference& clip, float volume, std::int32_t channel,
                             float pitch)
{
    if (QVCore::AudioAccess* audio = QVCore::Zazoruze::Audio())
    {
        audio->PlayOneShotSFX(clip, volume, channel, pitch);
    }
}

void Quorvin::SetChannelVolume(std::int32_t channel, float volume)
{
    if (QVCore::AudioAccess* audio = QVCore::Zazoruze::Audio())
    {
        audio->SetChannelVolume(channel, volume);
    }
}

void Quorvin::SetChannelVolumeInTime(std::int32_t channel, float volume, float timeSeconds)
{
    if (QVCore::AudioAccess* audio = QVCore::Zazoruze::Audio())
    {
        audio->SetChannelVolumeInTime(channel, volume, timeSeconds);
    }
}

void Quorvin::TriggerHaptics(QVHaptics::Haptics::HapticType type)
{
    if (QVCore::HapticsAccess* haptics = QVCore::Zazoruze::Haptics())
    {
        haptics->Trigger(type);
    }
}

void Quorvin::TriggerHapticsBurst(std::int32_t hapticBurstAmount, float timeBetweenHapticsBurst,
                                  QVHaptics::Haptics::HapticType hapticType, bool useRealTime)
{
    if (QVCore::HapticsAccess* haptics = QVCore::Zazoruze::Haptics())
    {
        haptics->TriggerBurst(hapticBurstAmount, timeBetweenHapticsBurst, hapticType, useRealTime);
    }
}

void Quorvin::RecordNewPlay()
{
    if (Core() == nullptr)
    {
        return;
    }
    // The core may have no statistics; the shared pointer also keeps them alive for the length of
    // the call.
    if (std::shared_ptr<QVCore::Stats::UseStatsManager> useStats = Core()->GetUseStats())
    {
        useStats->RecordANewPlay();
    }
}

void Quorvin::ShowRateUs()
{
    if (QVCore::RatingAccess* rating = QVCore::Zazoruze::Rating())
    {
        rating->TryShowRatingPopUp();
    }
}

void Quorvin::ShowPopUpInfo(std::function<void()> closedCallback, std::optional<std::string> overrideBodyText)
{
    // Without a core no pop-up is asked for and the closed callback is not called.
    if (Core() != nullptr)
    {
        Core()->ShowPopUpInfo(std::move(closedCallback), std::move(overrideBodyText));
    }
}
