#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Zazoruze.h"

// The game's one entry point to the framework's services: a static class with no state whose
// operations forward to the access objects of `QVCore::Zazoruze`. A service that is not registered
// (or not built in this configuration) makes its operations do nothing and return the default;
// saved-value reads then return the caller's default. `bucketKey` is the value key of a saved
// value and an empty `subKey` stands for none. Valid after the start-up component has finished;
// main thread only.
class Quorvin
{
public:
    Quorvin() = delete;

    static std::int32_t GetInt(std::string_view bucketKey, std::int32_t defaultValue, std::string_view subKey = {});
    static void SetInt(std::string_view bucketKey, std::int32_t value, std::string_view subKey = {});
    // Reads the value (0 when unset), adds `increment`, stores the sum and returns it. For a value
    // key that no bucket declares the write is dropped, so the result is the increment.
    static std::int32_t IncrementAndSetInt(std::string_view bucketKey, std::string_view subKey = {},
                                           std::int32_t increment = 1);
    static float GetFloat(std::string_view bucketKey, float defaultValue, std::string_view subKey = {});
    static void SetFloat(std::string_view bucketKey, float value, std::string_view subKey = {});
    static bool GetBool(std::string_view bucketKey, bool defaultValue, std::string_view subKey = {});
    static void SetBool(std::string_view bucketKey, bool value, std::string_view subKey = {});
    static std::int64_t GetLong(std::string_view bucketKey, std::int64_t defaultValue, std::string_view subKey = {});
    static void SetLong(std::string_view bucketKey, std::int64_t value, std::string_view subKey = {});
    // nullopt stands for a stored null.
    static std::optional<std::string> GetString(std::string_view bucketKey, std::optional<std::string> defaultValue,
                                                std::string_view subKey = {});
    static void SetString(std::string_view bucketKey, std::optional<std::string> value, std::string_view subKey = {});
    template<QVCore::SaveData::SaveListValue T>
    static std::vector<T> GetList(std::string_view bucketKey, std::string_view subKey = {});
    template<QVCore::SaveData::SaveListValue T>
    static void SetList(std::string_view bucketKey, const std::vector<T>& value, std::string_view subKey = {});
    template<QVCore::SaveData::SaveListValue K, QVCore::SaveData::SaveListValue V>
    static std::map<K, V> GetDictionary(std::string_view bucketKey, std::string_view subKey = {});
    template<QVCore::SaveData::SaveListValue K, QVCore::SaveData::SaveListValue V>
    static void SetDictionary(std::string_view bucketKey, const std::map<K, V>& value, std::string_view subKey = {});
    // Writes the changed buckets and flushes the preference store.
    static void Save();

    // Shows a rewarded advert. `success` runs when it was watched to the end; `fail` (optional)
    // when it was skipped or failed, after the info pop-up where one is shown. Without internet
    // the info pop-up is shown and `fail` runs when it closes. Without an advert manager the
    // advert counts as failed.
    static void ShowRewardAd(const std::string& location, std::function<void()> success,
                             std::function<void()> fail = {});
    // Asks the interstitial wrapper (`QVGameplay::InterstitialManager`), which runs one request at a
    // time and calls `finished` once when the request ends; a request made while another is pending
    // is dropped. Without the wrapper (no application, or quitting) `finished` runs at once.
    static void ShowInterstitialAd(const std::string& location, std::function<void()> finished = {});
    static void EnableBannerAds(bool enabled);
    static bool TryToShowSpecialOfferAtLocation(const std::string& location);
    // Counts one more offer in the open rewarded-advert-offered analytics event.
    static void IncreaseRewardAdOfferedCount();

    // The remote settings document in force, or null.
    static std::shared_ptr<QVGameSettings::GameSettings::GameSettings> GetGameSettings();
    // Whether play may go on under the forced-connection rule; true when no rule is registered.
    static bool CheckCanPlay(std::function<void()> closeCallback = {});
    static bool IsInAirplaneMode();
    // The text of a dotted key in the current language; empty without localisation.
    static std::string GetLocalisedText(const std::string& key);
    // The localised text used as a composite format string: "{0}", "{1}", ... take the arguments
    // by index (",width" pads, a ":format" part is ignored), "{{" and "}}" stand for braces. A
    // malformed text or an index without argument gives the localised text unformatted.
    static std::string GetLocalisedText(const std::string& key, const std::vector<std::string>& formatting);
    // The composite formatting used by GetLocalisedText; null for a malformed format or an index
    // without argument. Any thread.
    static std::optional<std::string> FormatComposite(std::string_view format,
                                                      const std::vector<std::string>& arguments);
    static void SendEvent(const std::string& eventName);
    static void SendProgressionEvent(std::int32_t level, std::int32_t stage,
                                     QVAnalytics::Analytics::ProgressPhase phase,
                                     QVAnalytics::Analytics::ProgressState progressState, std::int32_t score = -1);

    // `delay` counts samples at 44100 Hz before the clip starts.
    static void PlaySFX(const QVAudio::AudioClipReference& clipRef, std::uint64_t delay = 0, bool force = true,
                        bool looping = false, std::function<void()> callback = {},
                        std::int32_t channel = QVCore::AudioAccess::CHANNEL_SFX, float pitch = 1.0f);
    static void PlayMusic(const QVAudio::AudioClipReference& clipRef, std::uint64_t delay = 0, bool force = true,
                          bool looping = false, std::function<void()> callback = {},
                          std::int32_t channel = QVCore::AudioAccess::CHANNEL_MUSIC, float pitch = 1.0f);
    static void StopSFX(std::int32_t channel = QVCore::AudioAccess::CHANNEL_SFX);
    static void PlayOneShotSFX(const QVAudio::AudioClipReference& clip, float volume = 1.0f,
                               std::int32_t channel = QVCore::AudioAccess::CHANNEL_SFX, float pitch = 1.0f);
    static void SetChannelVolume(std::int32_t channel, float volume);
    static void SetChannelVolumeInTime(std::int32_t channel, float volume, float timeSeconds);

    static void TriggerHaptics(QVHaptics::Haptics::HapticType type);
    static void TriggerHapticsBurst(std::int32_t hapticBurstAmount = 15, float timeBetweenHapticsBurst = 0.1f,
                                    QVHaptics::Haptics::HapticType hapticType = QVHaptics::Haptics::HapticType::MEDIUM,
                                    bool useRealTime = false);

    // Counts one play in the use statistics.
    static void RecordNewPlay();
    static void ShowRateUs();
    static void ShowPopUpInfo(std::function<void()> closedCallback,
                              std::optional<std::string> overrideBodyText = std::nullopt);

    // The localisation key of the info pop-up's body after a failed rewarded advert.
    static constexpr const char* NO_AD_TO_SHOW_KEY = "PopupNoConnection.NoAdToShow";
};

template<QVCore::SaveData::SaveListValue T>
std::vector<T> Quorvin::GetList(std::string_view bucketKey, std::string_view subKey)
{
    QVCore::CoreAccess* core = QVCore::Zazoruze::Core();
    return core != nullptr ? core->GetList<T>(bucketKey, subKey) : std::vector<T>();
}

template<QVCore::SaveData::SaveListValue T>
void Quorvin::SetList(std::string_view bucketKey, const std::vector<T>& value, std::string_view subKey)
{
    if (QVCore::CoreAccess* core = QVCore::Zazoruze::Core())
    {
        core->SetList<T>(bucketKey, value, subKey);
    }
}

template<QVCore::SaveData::SaveListValue K, QVCore::SaveData::SaveListValue V>
std::map<K, V> Quorvin::GetDictionary(std::string_view bucketKey, std::string_view subKey)
{
    QVCore::CoreAccess* core = QVCore::Zazoruze::Core();
    return core != nullptr ? core->GetDictionary<K, V>(bucketKey, subKey) : std::map<K, V>();
}

template<QVCore::SaveData::SaveListValue K, QVCore::SaveData::SaveListValue V>
void Quorvin::SetDictionary(std::string_view bucketKey, const std::map<K, V>& value, std::string_view subKey)
{
    if (QVCore::CoreAccess* core = QVCore::Zazoruze::Core())
    {
        core->SetDictionary<K, V>(bucketKey, value, subKey);
    }
}
