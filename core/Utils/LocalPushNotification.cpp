/*
 * Turns reminder entries into device notifications when the app pauses and clears them on start-up
 * and on resume. On a pause the entries are read from the current game settings, their text keys
 * are localised, and each goes through the same send call that is open to outside callers. The
 * notification service, the settings and the localisation are fetched anew for each use, so a
 * missing one leads to a skipped step or a plain fallback.
 */
#include "core/Utils/LocalPushNotification.h"

#include "core/Debugging/PlatformLog.h"
#include "core/Quorvin.h"
#include "core/Zazoruze.h"
#include "platform/device/LocalNotifications.h"
#include "platform/engine/Application.h"
#include "records/GameSettings/GameSettings.h"

#include <string>

namespace QVCore::Utils
{
namespace
{

// Null when no application is current. Callers test for this, so cancelling then does nothing and
// sending returns -1.
Platform::LocalNotifications* Service()
{
    Platform::Application* app = Platform::Application::Current();
    return app != nullptr ? &app->Service<Platform::LocalNotifications>() : nullptr;
}

std::string Localise(const std::string& key)
{
    const LocalisationAccess* localisation = Zazoruze::Localisation();
    return localisation != nullptr ? localisation->GetLocalisedString(key) : key;
}

// The document in force's list, in order; empty without a settings manager or a list. An entry
// without a title or message key shows an empty text there.
std::vector<LocalPushNotification::PushNotificationInfo> RemotePushNotificationInfos()
{
    const std::shared_ptr<QVGameSettings::GameSettings::GameSettings> settings = Quorvin::GetGameSettings();
    std::vector<LocalPushNotification::PushNotificationInfo> infos;
    if (!settings)
    {
        return infos;
    }
    for (const std::shared_ptr<QVGameSettings::GameSettings::PushNotificationInfo>& entry :
         settings->pushNotificationInfos)
    {
        // Null entries are skipped, so the result can be shorter than the settings' list.
        if (entry)
        {
            infos.push_back({.timeInMilliSeconds = entry->timeInMilliSeconds,
                             .title = entry->title.value_or(std::string()),
                             .message = entry->message.value_or(std::string())});
        }
    }
    return infos;
}

}

void LocalPushNotification::Initialise()
{
    CancelAllLocalNotifications();
}

void LocalPushNotification::CancelAllLocalNotifications()
{
    if (Platform::LocalNotifications* service = Service())
    {
        service->CancelAll();
    }
}

void LocalPushNotification::CancelLocalNotification(const std::string& cancelKey, std::int32_t cancelID)
{
    if (Platform::LocalNotifications* service = Service())
    {
        service->Cancel(cancelID);
    }
}

std::int32_t LocalPushNotification::SendLocalPushNotification(std::int64_t delay, const std::string& title,
                                                              const std::string& messageBody,
                                                              const std::string& cancelKey)
{
    Platform::LocalNotifications* service = Service();
    // The delay is tested in milliseconds, before the division: 0 and -5 are refused, while 1 to
    // 999 pass and are scheduled with 0 seconds.
    if (delay <= 0 || service == nullptr)
    {
        return -1;
    }
    // The remainder is dropped: 90500 ms becomes 90 s.
    const std::int64_t delaySeconds = delay / 1000;
    // Both lines are written in every configuration, so they go to the platform log rather than
    // through the silent Debugger.
    Debugging::PlatformLog("Set NOTIFICATION " + std::to_string(delaySeconds));
    // Taking front() relies on the icon list having at least one entry.
    const std::int32_t id = service->Schedule({.delaySeconds = delaySeconds,
                                               .title = title,
                                               .message = messageBody,
                                               .smallIconColour = {0.0f, 0.0f, 0.0f, 0.0f},
                                               .smallIcon = Platform::LocalNotifications::SmallIcons().front(),
                                               .silent = true});
    Debugging::PlatformLog("Notification Send with ID: " + std::to_string(id));
    return id;
}

void LocalPushNotification::DoOnApplicationPause(bool paused)
{
    if (paused)
    {
        // These are added to whatever is already scheduled; the cancel on resume keeps reminders
        // from piling up from one pause to the next.
        SchedulePushNotificationInfos(RemotePushNotificationInfos());
        return;
    }
    CancelAllLocalNotifications();
}

void LocalPushNotification::SchedulePushNotificationInfos(const std::vector<PushNotificationInfo>& infos)
{
    for (const PushNotificationInfo& info : infos)
    {
        // The returned id is dropped, so these reminders are withdrawn by cancelling everything.
        // An entry with a delay of 0 or below is passed over and the loop goes on.
        SendLocalPushNotification(info.timeInMilliSeconds, Localise(info.title), Localise(info.message), {});
    }
}

}
