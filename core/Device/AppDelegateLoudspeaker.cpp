/*
 * Turns the plug-in's text messages into static events. The constructor ties each message name to
 * one event through a Relay overload picked by the event's type, and an incoming message then
 * raises that event from its handler. SetReadyForMessages may run only on a constructed component,
 * so the handlers are in place before the plug-in starts.
 */
#include "core/Device/AppDelegateLoudspeaker.h"

namespace QVCore::Utils
{
namespace
{

void Relay(Platform::Component& component, const char* handler, Platform::Event<>& event)
{
    // The captured reference stays valid because the events passed in are static members, which
    // outlive the component. The message's text is dropped.
    component.RegisterMessageHandler(handler, [&event](const std::string&) { event.Send(); });
}

void Relay(Platform::Component& component, const char* handler, Platform::Event<std::string>& event)
{
    component.RegisterMessageHandler(handler, [&event](const std::string& text) { event.Send(text); });
}

}

AppDelegateLoudspeaker::AppDelegateLoudspeaker()
{
    Relay(*this, "_BroadcastUIApplicationDidRegisterForRemoteNotificationsNotification",
          RegisteredForRemoteNotifications);
    Relay(*this, "_BroadcastUIApplicationDidFailToRegisterForRemoteNotificationsNotification",
          FailedToRegisterForRemoteNotifications);
    Relay(*this, "_BroadcastUIApplicationDidReceiveRemoteNotificationNotification", ReceivedRemoteNotification);
    Relay(*this, "_BroadcastUIApplicationDidReceiveLocalNotificationNotification", ReceivedLocalNotification);
    Relay(*this, "_BroadcastUIApplicationDidOpenURL", OpenURL);
    Relay(*this, "_BroadcastUIApplicationDidReceiveMemoryWarningNotification", ReceivedMemoryWarning);
    Relay(*this, "_BroadcastUIApplicationSignificantTimeChangeNotification", SignificantTimeChange);
    Relay(*this, "_BroadcastUIApplicationWillChangeStatusBarFrameNotification", WillChangeStatusBarFrame);
    Relay(*this, "_BroadcastUIApplicationWillChangeStatusBarOrientationNotification", WillChangeStatusBarOrientation);
    Relay(*this, "_BroadcastUIApplicationDidFinishLaunchingNotification", ApplicationDidFinishLaunching);
    Relay(*this, "_BroadcastUIApplicationDidBecomeActiveNotification", ApplicationDidBecomeActive);
    Relay(*this, "_BroadcastUIApplicationWillResignActiveNotification", ApplicationWillResignActive);
    Relay(*this, "_BroadcastUIApplicationWillTerminateNotification", ApplicationWillTerminate);
}

void AppDelegateLoudspeaker::SetReadyForMessages()
{
    // Sent before Start, so subscribers that connect in answer to it are in place for the
    // plug-in's first message.
    ApplicationReadyToRecieveMessages.Send();
    AndroidClass().CallStatic("Start");
}

const Platform::NativeClass& AppDelegateLoudspeaker::AndroidClass()
{
    // An empty handle from a lookup is not kept as final: the next call looks again.
    if (!s_androidCls)
    {
        s_androidCls = Platform::NativeClass::Find(BROADCAST_CLASS);
    }
    return s_androidCls;
}

}
