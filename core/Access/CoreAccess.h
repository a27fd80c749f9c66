#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/SaveData/SaveDataManager.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"

namespace QVCore::Stats
{
class UseStatsManager;
}
namespace QVCore::Utils
{
class DeviceSettingsManager;
class LocalPushNotification;
class NetworkSettingsManager;
}
namespace QVCore::UI
{
class CoreUI;
}
namespace QVCore::WebResources
{
class WebResourcesManager;
}
namespace QVCore::Input
{
class QVInputController;
}
namespace QVCore::IDFA
{
class QVIDFAManager;
}

namespace QVCore
{

// The core services as start-up hands them to the hub, in its order: plain managers shared,
// component managers by checked handle. Any of them may be empty.
struct CoreServices
{
    std::shared_ptr<SaveData::SaveDataManager> saveDataManager;
    std::shared_ptr<Stats::UseStatsManager> useStatsManager;
    Platform::Ref<Utils::DeviceSettingsManager> deviceSettingsManager;
    std::shared_ptr<Utils::LocalPushNotification> localPushNotification;
    std::shared_ptr<UI::CoreUI> coreUI;
    std::shared_ptr<Utils::NetworkSettingsManager> networkSettingsManager;
    std::shared_ptr<WebResources::WebResourcesManager> webResourcesManager;
    Platform::Ref<Input::QVInputController> inputController;
    std::shared_ptr<IDFA::QVIDFAManager> idfaManager;
};

// The hub's door to the core services: save data, use statistics, device settings, local
// notifications, the framework UI, the input gate, the network rule, the advertising-identifier
// prompt and the web-resource cache. It holds the managers without owning them: plain managers
// are held weakly, component managers (device settings, input controller) by checked handle, so a
// manager that has gone counts as absent. Every operation is safe without its manager: it does
// nothing and returns the default (for save-data reads: the caller's default). A sub-key that is
// empty stands for none. Main thread only.
class CoreAccess
{
public:
    explicit CoreAccess(const CoreServices& services);

    // Saved values: `bucketKey` is the value key; arguments are passed on in the save-data
    // manager's order (key, sub-key, default or value).
    std::int32_t GetInt(std::string_view bucketKey, std::int32_t defaultValue, std::string_view subKey = {}) const;
    std::int64_t GetLong(std::string_view bucketKey, std::int64_t defaultValue, std::string_view subKey = {}) const;
    float GetFloat(std::string_view bucketKey, float defaultValue, std::string_view subKey = {}) const;
    bool GetBool(std::string_view bucketKey, bool defaultValue, std::string_view subKey = {}) const;
    // nullopt stands for a stored null.
    std::optional<std::string> GetString(std::string_view bucketKey, std::optional<std::string> defaultValue,
                                         std::string_view subKey = {}) const;

    void SetInt(std::string_view bucketKey, std::int32_t value, std::string_view subKey = {});
    void SetLong(std::string_view bucketKey, std::int64_t value, std::string_view subKey = {});
    void SetFloat(std::string_view bucketKey, float value, std::string_view subKey = {});
    void SetBool(std::string_view bucketKey, bool value, std::string_view subKey = {});
    void SetString(std::string_view bucketKey, std::optional<std::string> value, std::string_view subKey = {});

    // Lists and maps stored as text; empty without a save-data manager.
    template<SaveData::SaveListValue T>
    std::vector<T> GetList(std::string_view bucketKey, std::string_view subKey = {}) const;
    template<SaveData::SaveListValue T>
    void SetList(std::string_view bucketKey, const std::vector<T>& value, std::string_view subKey = {});
    template<SaveData::SaveListValue K, SaveData::SaveListValue V>
    std::map<K, V> GetDictionary(std::string_view bucketKey, std::string_view subKey = {}) const;
    template<SaveData::SaveListValue K, SaveData::SaveListValue V>
    void SetDictionary(std::string_view bucketKey, const std::map<K, V>& value, std::string_view subKey = {});

    void DeleteKey(std::string_view bucketKey, std::string_view subKey = {});
    // Writes the changed buckets and flushes the preference store.
    void SaveBucketData();

    // The use-statistics manager, or null.
    std::shared_ptr<Stats::UseStatsManager> GetUseStats() const;

    // The device's language code ("en_GB" style) and region; empty without device settings.
    std::string DeviceGetLanguageCode() const;
    std::string DeviceGetRegion() const;

    // Schedules a local notification `delayMilliseconds` from now; its id, or -1 when nothing was
    // scheduled.
    std::int32_t CreateLocalPushNotification(std::int64_t delayMilliseconds, const std::string& title,
                                             const std::string& messageBody, const std::string& cancelKey);

    // The framework UI's info pop-up; its default body unless `overrideBodyText` is given. The
    // callback runs when the pop-up closes, so never without a framework UI.
    void ShowPopUpInfo(std::function<void()> closedCallback, std::optional<std::string> overrideBodyText = std::nullopt);
    // The scene object of the framework canvas; empty without a framework UI.
    Platform::Ref<Platform::SceneObject> GetCanvas() const;

    void TryShowIDFAPopUp(std::function<void()> callback);
    // Whether play may go on under the forced-connection rule. True without a network-settings
    // manager: with no rule nothing stops play.
    bool CheckForConnectionToPlay(std::function<void()> closedCallback);
    // True when the device has no internet reachability; false without a network-settings manager.
    bool IsAirplaneMode() const;

    // The input gate's finger state for this frame; false without a live input controller.
    bool GetMouseButtonDown(std::int32_t fingerIndex) const;
    bool GetMouseButtonUp(std::int32_t fingerIndex) const;
    bool GetMouseButton(std::int32_t fingerIndex) const;

    // The web-resource cache. The delegate is told (resourceId, cached) when the resource is in
    // the cache; `GetCachedResource` gives the file path of a cached resource.
    using ResourceCachedCallback = std::function<void(const std::string& resourceId, bool cached)>;
    void CacheResource(const std::string& url, const std::string& resourceId, ResourceCachedCallback resourceDelegate);
    std::optional<std::string> GetCachedResource(const std::string& url) const;
    // Asks the cache without refreshing the entry's time stamp.
    bool IsResourceCached(const std::string& url) const;

private:
    std::shared_ptr<SaveData::SaveDataManager> SaveData() const { return m_saveDataManager.lock(); }

    std::weak_ptr<SaveData::SaveDataManager> m_saveDataManager;
    std::weak_ptr<Stats::UseStatsManager> m_useStatsManager;
    Platform::Ref<Utils::DeviceSettingsManager> m_deviceSettingsManager;
    std::weak_ptr<Utils::LocalPushNotification> m_localPushNotification;
    std::weak_ptr<UI::CoreUI> m_coreUI;
    std::weak_ptr<Utils::NetworkSettingsManager> m_networkSettingsManager;
    std::weak_ptr<WebResources::WebResourcesManager> m_webResourcesManager;
    Platform::Ref<Input::QVInputController> m_inputController;
    std::weak_ptr<IDFA::QVIDFAManager> m_idfaManager;
};

template<SaveData::SaveListValue T>
std::vector<T> CoreAccess::GetList(std::string_view bucketKey, std::string_view subKey) const
{
    std::shared_ptr<SaveData::SaveDataManager> manager = SaveData();
    return manager ? manager->GetList<T>(bucketKey, subKey) : std::vector<T>();
}

template<SaveData::SaveListValue T>
void CoreAccess::SetList(std::string_view bucketKey, const std::vector<T>& value, std::string_view subKey)
{
    if (std::shared_ptr<SaveData::SaveDataManager> manager = SaveData())
    {
        manager->SetList<T>(bucketKey, subKey, value);
    }
}

template<SaveData::SaveListValue K, SaveData::SaveListValue V>
std::map<K, V> CoreAccess::GetDictionary(std::string_view bucketKey, std::string_view subKey) const
{
    std::shared_ptr<SaveData::SaveDataManager> manager = SaveData();
    return manager ? manager->GetDictionary<K, V>(bucketKey, subKey) : std::map<K, V>();
}

template<SaveData::SaveListValue K, SaveData::SaveListValue V>
void CoreAccess::SetDictionary(std::string_view bucketKey, const std::map<K, V>& value, std::string_view subKey)
{
    if (std::shared_ptr<SaveData::SaveDataManager> manager = SaveData())
    {
        manager->SetDictionary<K, V>(bucketKey, subKey, value);
    }
}

}
