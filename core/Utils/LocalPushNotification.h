#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace QVCore::Utils
{

// Schedules reminder notifications on the device while the app is in the background and cancels
// them when it comes back. The scheduling goes to the current application's
// `Platform::LocalNotifications` service, which keeps the ids; this object keeps no state. Built
// once by the start-up component and reached by the game through `Zazoruze.Core`. Main thread only.
class LocalPushNotification
{
public:
    // One reminder of the remote settings' notification list: text keys and a delay.
    struct PushNotificationInfo
    {
        std::int64_t timeInMilliSeconds = 0;  // delay from the moment of scheduling
        std::string title;                    // text key
        std::string message;                  // text key
    };

    // Cancels every notification this app has scheduled (left from an earlier run included).
    void Initialise();
    void CancelAllLocalNotifications();
    // Cancels the one notification with that id; the key is not used.
    void CancelLocalNotification(const std::string& cancelKey, std::int32_t cancelID);

    // Schedules one silent notification after `delay` milliseconds, turned into whole seconds by
    // integer division (999 ms is shown at once). Returns its id; a delay of 0 or below schedules
    // nothing and returns -1. `cancelKey` is not used.
    std::int32_t SendLocalPushNotification(std::int64_t delay, const std::string& title,
                                           const std::string& messageBody, const std::string& cancelKey);

    // Pause (true): schedules the remote settings' notification list, when present, without
    // cancelling anything first. Resume (false): cancels every notification.
    void DoOnApplicationPause(bool paused);

    // Schedules each entry in order, its title and message localised as text keys (shown as the
    // keys themselves when no localisation is registered).
    void SchedulePushNotificationInfos(const std::vector<PushNotificationInfo>& infos);
};

}
