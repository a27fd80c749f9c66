#pragma once

#include <string>
#include <string_view>

#include "platform/device/NativeBridge.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"

namespace QVCore::Utils
{

// The app-event relay, on the scene object "AppDelegateLoudspeaker" that the start-up component
// makes and keeps across scene loads. `SetReadyForMessages` starts the maker's relay plug-in
// ("com.dizaredaviredu.apploudspeaker.Broadcast"), which from then on sends the operating system's
// app events as messages to that object; each message handler raises the matching static event
// below with the message's text, when it has subscribers.
//
// Subscribers add and remove themselves on the events directly and must remove themselves before
// they are destroyed. Raised on the main thread.
class AppDelegateLoudspeaker : public Platform::Component
{
public:
    static constexpr std::string_view OBJECT_NAME = "AppDelegateLoudspeaker";
    static constexpr std::string_view BROADCAST_CLASS = "com.dizaredaviredu.apploudspeaker.Broadcast";

    static constinit inline Platform::Event<std::string> RegisteredForRemoteNotifications;  // token
    static constinit inline Platform::Event<> FailedToRegisterForRemoteNotifications;
    static constinit inline Platform::Event<std::string> ReceivedRemoteNotification;  // payload
    static constinit inline Platform::Event<> ReceivedLocalNotification;
    static constinit inline Platform::Event<std::string> OpenURL;  // url
    static constinit inline Platform::Event<> ReceivedMemoryWarning;
    static constinit inline Platform::Event<> SignificantTimeChange;
    static constinit inline Platform::Event<> WillChangeStatusBarFrame;
    static constinit inline Platform::Event<> WillChangeStatusBarOrientation;
    static constinit inline Platform::Event<> ApplicationDidFinishLaunching;
    static constinit inline Platform::Event<> ApplicationDidBecomeActive;
    static constinit inline Platform::Event<> ApplicationWillResignActive;
    static constinit inline Platform::Event<> ApplicationWillTerminate;
    static constinit inline Platform::Event<> ApplicationReadyToRecieveMessages;

    // Registers the message handlers of the plug-in's messages.
    AppDelegateLoudspeaker();

    // Raises ApplicationReadyToRecieveMessages, then starts the relay plug-in.
    void SetReadyForMessages();

private:
    // The relay plug-in's class, looked up on first use and then kept.
    static const Platform::NativeClass& AndroidClass();

    static inline Platform::NativeClass s_androidCls;
};

}
