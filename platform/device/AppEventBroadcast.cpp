/*
 * Turns app events into named messages for one scene object and logs what it sends. Start opens
 * the gate; Feed then finds the handler name, drops text the event does not carry, logs the
 * message and queues it. The log is not trimmed, so it grows by one entry for each accepted event.
 */
#include "platform/device/AppEventBroadcast.h"

#include <utility>

#include "platform/engine/Messages.h"

namespace Platform
{

void AppEventBroadcast::Start()
{
    m_started = true;
    // Counts repeated calls too, although the flag no longer changes.
    ++m_startCount;
}

bool AppEventBroadcast::Feed(AppEvent event, std::string argument)
{
    if (!m_started)
    {
        // A refused event is neither logged nor kept for a later Start.
        return false;
    }
    if (!TakesArgument(event))
    {
        argument.clear();
    }
    std::string handler(HandlerName(event));
    // The log copies both strings before the send moves them away; in the other order it could
    // record emptied text.
    m_sent.push_back(SentMessage{handler, argument});
    Messages::Send(std::string(RECEIVER_OBJECT_NAME), std::move(handler), std::move(argument));
    return true;
}

std::string_view AppEventBroadcast::HandlerName(AppEvent event)
{
    switch (event)
    {
    case AppEvent::RegisteredForRemoteNotifications:
        return "_BroadcastUIApplicationDidRegisterForRemoteNotificationsNotification";
    case AppEvent::FailedToRegisterForRemoteNotifications:
        return "_BroadcastUIApplicationDidFailToRegisterForRemoteNotificationsNotification";
    case AppEvent::ReceivedRemoteNotification:
        return "_BroadcastUIApplicationDidReceiveRemoteNotificationNotification";
    case AppEvent::ReceivedLocalNotification:
        return "_BroadcastUIApplicationDidReceiveLocalNotificationNotification";
    case AppEvent::OpenedURL:
        return "_BroadcastUIApplicationDidOpenURL";
    case AppEvent::MemoryWarning:
        return "_BroadcastUIApplicationDidReceiveMemoryWarningNotification";
    case AppEvent::SignificantTimeChange:
        return "_BroadcastUIApplicationSignificantTimeChangeNotification";
    case AppEvent::WillChangeStatusBarFrame:
        return "_BroadcastUIApplicationWillChangeStatusBarFrameNotification";
    case AppEvent::WillChangeStatusBarOrientation:
        return "_BroadcastUIApplicationWillChangeStatusBarOrientationNotification";
    case AppEvent::DidFinishLaunching:
        return "_BroadcastUIApplicationDidFinishLaunchingNotification";
    case AppEvent::DidBecomeActive:
        return "_BroadcastUIApplicationDidBecomeActiveNotification";
    case AppEvent::WillResignActive:
        return "_BroadcastUIApplicationWillResignActiveNotification";
    case AppEvent::WillTerminate:
        return "_BroadcastUIApplicationWillTerminateNotification";
    }
    // Reached only by a value outside the enumeration, and gives an empty name.
    return {};
}

bool AppEventBroadcast::TakesArgument(AppEvent event)
{
    // Feed(MemoryWarning, "low") therefore sends and logs an empty text.
    return event == AppEvent::RegisteredForRemoteNotifications || event == AppEvent::ReceivedRemoteNotification ||
           event == AppEvent::OpenedURL;
}

}
