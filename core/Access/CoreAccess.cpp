/*
 * Gives callers one object through which to reach the core services, and a fixed fallback when one
 * is missing. The constructor takes the services from a CoreServices bundle, and each operation
 * then looks up its own manager at the moment of the call, so one that has gone since is noticed.
 * Shared managers are locked for the length of the call, while component managers come as plain
 * pointers from a checked handle. Setters and requests are dropped when their manager is absent,
 * not kept for later.
 */
#include "core/Access/CoreAccess.h"

#include "core/Access/AccessFields.h"
#include "core/Device/DeviceSettingsManager.h"
#include "core/IDFA/QVIDFAManager.h"
#include "core/Input/QVInputController.h"
#include "core/Network/NetworkSettingsManager.h"
#include "core/UI/CoreUI.h"
#include "core/Utils/LocalPushNotification.h"
#include "core/WebResources/WebResourcesManager.h"

namespace QVCore
{

// The save data, the local notifications, the framework UI, the input gate, the network rule, the
// identifier prompt and the web-resource cache are reached here; the other core services come with
// their own parts of the framework, and until then each of their operations answers as for an
// absent manager.

CoreAccess::CoreAccess(const CoreServices& services)
{
    // The fields don't depend on one another, so an empty service affects only the operations that
    // use it. The order follows CoreServices, which makes a forgotten service easy to spot.
    detail::StoreIfEmpty(m_saveDataManager, services.saveDataManager);
    detail::StoreIfEmpty(m_useStatsManager, services.useStatsManager);
    detail::StoreIfEmpty(m_deviceSettingsManager, services.deviceSettingsManager);
    detail::StoreIfEmpty(m_localPushNotification, services.localPushNotification);
    detail::StoreIfEmpty(m_coreUI, services.coreUI);
    detail::StoreIfEmpty(m_networkSettingsManager, services.networkSettingsManager);
    detail::StoreIfEmpty(m_webResourcesManager, services.webResourcesManager);
    detail::StoreIfEmpty(m_inputController, services.inputController);
    detail::StoreIfEmpty(m_idfaManager, services.idfaManager);
}

// Callers give the default before the sub-key so that the sub-key can be left out, but the manager
// wants it last. GetInt("a", 5, "b") therefore reaches the manager as ("a", "b", 5), and returns 5
// if there is no manager. The other typed reads follow the same pattern.
std::int32_t CoreAccess::GetInt(std::string_view bucketKey, std::int32_t defaultValue, std::string_view subKey) const
{
    std::shared_ptr<SaveData::SaveDataManager> manager = SaveData();
    return manager ? manager->GetInt(bucketKey, subKey, defaultValue) : defaultValue;
}

std::int64_t CoreAccess::GetLong(std::string_view bucketKey, std::int64_t defaultValue, std::string_view subKey) const
{
    std::shared_ptr<SaveData::SaveDataManager> manager = SaveData();
    return manager ? manager->GetLong(bucketKey, subKey, defaultValue) : defaultValue;
}

float CoreAccess::GetFloat(std::string_view bucketKey, float defaultValue, std::string_view subKey) const
{
    std::shared_ptr<SaveData::SaveDataManager> manager = SaveData();
    return manager ? manager->GetFloat(bucketKey, subKey, defaultValue) : defaultValue;
}

bool CoreAccess::GetBool(std::string_view bucketKey, bool defaultValue, std::string_view subKey) const
{
    std::shared_ptr<SaveData::SaveDataManager> manager = SaveData();
    return manager ? manager->GetBool(bucketKey, subKey, defaultValue) : defaultValue;
}

std::optional<std::string> CoreAccess::GetString(std::string_view bucketKey, std::optional<std::string> defaultValue,
                                                 std::string_view subKey) const
{
    std::shared_ptr<SaveData::SaveDataManager> manager = SaveData();
    // Only the chosen branch of the conditional is evaluated, so the default is moved from only
    // when the manager receives it. In the other branch it is still intact and can be returned.
    return manager ? manager->GetString(bucketKey, subKey, std::move(defaultValue)) : defaultValue;
}

// Without a save-data manager the value is lost silently. A later GetInt then returns its own
// default, not the value given here. The setters of this class don't call SaveBucketData
// themselves.
void CoreAccess::SetInt(std::string_view bucketKey, std::int32_t value, std::string_view subKey)
{
    if (std::shared_ptr<SaveData::SaveDataManager> manager = SaveData())
    {
        manager->SetInt(bucketKey, subKey, value);
    }
}

void CoreAccess::SetLong(std::string_view bucketKey, std::int64_t value, std::string_view subKey)
{
    if (std::shared_ptr<SaveData::SaveDataManager> manager = SaveData())
    {
        manager->SetLong(bucketKey, subKey, value);
    }
}

void CoreAccess::SetFloat(std::string_view bucketKey, float value, std::string_view subKey)
{
    if (std::shared_ptr<SaveData::SaveDataManager> manager = SaveData())
    {
        manager->SetFloat(bucketKey, subKey, value);
    }
}

void CoreAccess::SetBool(std::string_view bucketKey, bool value, std::string_view subKey)
{
    if (std::shared_ptr<SaveData::SaveDataManager> manager = SaveData())
    {
        manager->SetBool(bucketKey, subKey, value);
    }
}

void CoreAccess::SetString(std::string_view bucketKey, std::optional<std::string> value, std::string_view subKey)
{
    if (std::shared_ptr<SaveData::SaveDataManager> manager = SaveData())
    {
        // A nullopt is handed on as a value to store and is not turned into DeleteKey, so a stored
        // null and a removed key remain separate requests.
        manager->SetString(bucketKey, subKey, std::move(value));
    }
}

void CoreAccess::DeleteKey(std::string_view bucketKey, std::string_view subKey)
{
    if (std::shared_ptr<SaveData::SaveDataManager> manager = SaveData())
    {
        manager->DeleteKey(bucketKey, subKey);
    }
}

void CoreAccess::SaveBucketData()
{
    if (std::shared_ptr<SaveData::SaveDataManager> manager = SaveData())
    {
        manager->Save();
    }
}

// The result is an owning pointer. A caller that keeps it keeps the manager alive, which the weak
// field here is meant not to do, so fetch it for each use.
std::shared_ptr<Stats::UseStatsManager> CoreAccess::GetUseStats() const
{
    return m_useStatsManager.lock();
}

std::string CoreAccess::DeviceGetLanguageCode() const
{
    // The handle gives a plain pointer that owns nothing. It is used at once and must not be
    // stored, since the component can be destroyed later. The settings are asked on each call and
    // no copy is kept here.
    auto* manager = m_deviceSettingsManager.Get();
    return manager != nullptr ? manager->Settings().GetLanguageCode() : std::string();
}

std::string CoreAccess::DeviceGetRegion() const
{
    auto* manager = m_deviceSettingsManager.Get();
    return manager != nullptr ? manager->Settings().GetRegion() : std::string();
}

std::int32_t CoreAccess::CreateLocalPushNotification(std::int64_t delayMilliseconds, const std::string& title,
                                                     const std::string& messageBody, const std::string& cancelKey)
{
    std::shared_ptr<Utils::LocalPushNotification> notifications = m_localPushNotification.lock();
    // The delay goes on unchanged in milliseconds, so five seconds is 5000. Since -1 stands for
    // failure, check the result before keeping it as an id.
    return notifications ? notifications->SendLocalPushNotification(delayMilliseconds, title, messageBody, cancelKey)
                         : -1;
}

void CoreAccess::ShowPopUpInfo(std::function<void()> closedCallback, std::optional<std::string> overrideBodyText)
{
    if (std::shared_ptr<UI::CoreUI> coreUI = m_coreUI.lock())
    {
        // A nullopt body and an empty string are passed on as different values; only leaving the
        // argument out asks for the default text.
        coreUI->ShowInfoPopUp(std::move(closedCallback), std::move(overrideBodyText));
    }
}

Platform::Ref<Platform::SceneObject> CoreAccess::GetCanvas() const
{
    std::shared_ptr<UI::CoreUI> coreUI = m_coreUI.lock();
    // The caller gets a handle to the canvas object, not a share in the framework UI, whose lock
    // ends on return. The handle should be checked again before each later use.
    return coreUI ? coreUI->GetCanvas() : Platform::Ref<Platform::SceneObject>();
}

// Without a manager the callback is dropped and not run. A start-up step that waits for it would
// then wait forever, so callers can't rely on it alone to continue.
void CoreAccess::TryShowIDFAPopUp(std::function<void()> callback)
{
    if (std::shared_ptr<IDFA::QVIDFAManager> idfaManager = m_idfaManager.lock())
    {
        idfaManager->TryShowIDFAPopUp(callback);
    }
}

bool CoreAccess::CheckForConnectionToPlay(std::function<void()> closedCallback)
{
    std::shared_ptr<Utils::NetworkSettingsManager> manager = m_networkSettingsManager.lock();
    // A missing manager settles the answer before CheckCanPlay is reached, so in that case
    // closedCallback is discarded. This is the one check here that falls back to true; the others
    // fall back to false.
    return !manager || manager->CheckCanPlay(std::move(closedCallback));
}

bool CoreAccess::IsAirplaneMode() const
{
    std::shared_ptr<Utils::NetworkSettingsManager> manager = m_networkSettingsManager.lock();
    return manager && manager->IsInAirplaneMode();
}

bool CoreAccess::GetMouseButtonDown(std::int32_t fingerIndex) const
{
    Input::QVInputController* controller = m_inputController.Get();
    // The null test must stay on the left, because && skips the call on the right when there is no
    // controller. The finger index is passed on without a range check.
    return controller != nullptr && controller->GetMouseButtonDown(fingerIndex);
}

bool CoreAccess::GetMouseButtonUp(std::int32_t fingerIndex) const
{
    Input::QVInputController* controller = m_inputController.Get();
    return controller != nullptr && controller->GetMouseButtonUp(fingerIndex);
}

bool CoreAccess::GetMouseButton(std::int32_t fingerIndex) const
{
    Input::QVInputController* controller = m_inputController.Get();
    return controller != nullptr && controller->GetMouseButton(fingerIndex);
}

// The delegate is moved into the manager. With no manager it is never told anything, not even a
// failure, so callers shouldn't block on it.
void CoreAccess::CacheResource(const std::string& url, const std::string& resourceId,
                               ResourceCachedCallback resourceDelegate)
{
    if (std::shared_ptr<WebResources::WebResourcesManager> manager = m_webResourcesManager.lock())
    {
        manager->CacheResource(url, resourceId, std::move(resourceDelegate));
    }
}

std::optional<std::string> CoreAccess::GetCachedResource(const std::string& url) const
{
    std::shared_ptr<WebResources::WebResourcesManager> manager = m_webResourcesManager.lock();
    if (!manager)
    {
        return std::nullopt;
    }
    std::optional<std::filesystem::path> file = manager->GetCachedResource(url);
    // The path becomes plain text for callers that don't use std::filesystem. A resource that
    // isn't cached and a missing manager both come back as nullopt, so the caller handles them
    // alike.
    return file ? std::optional<std::string>(file->string()) : std::nullopt;
}

bool CoreAccess::IsResourceCached(const std::string& url) const
{
    std::shared_ptr<WebResources::WebResourcesManager> manager = m_webResourcesManager.lock();
    // No manager reads as not cached, the same answer as an ordinary miss.
    return manager && manager->IsResourceCached(url, false);
}

}
