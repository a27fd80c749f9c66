#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Platform
{

class Application;

// What the operating system tells the app about itself, as the maker's relay plug-in passes it on.
enum class AppEvent : std::uint8_t
{
    RegisteredForRemoteNotifications,        // argument: the device token
    FailedToRegisterForRemoteNotifications,
    ReceivedRemoteNotification,              // argument: the payload
    ReceivedLocalNotification,
    OpenedURL,                               // argument: the URL
    MemoryWarning,
    SignificantTimeChange,
    WillChangeStatusBarFrame,
    WillChangeStatusBarOrientation,
    DidFinishLaunching,
    DidBecomeActive,
    WillResignActive,
    WillTerminate,
};

// The relay plug-in ("com.dizaredaviredu.apploudspeaker.Broadcast"): once started by its "Start"
// method it sends every app event as a message to the scene object "AppDelegateLoudspeaker", the
// handler named after the event, with at most one text argument. The messages are queued and
// delivered at the start of the next frame (Messages.h).
//
// The desktop has no operating system sending such events, so a host or a test feeds them with
// `Feed`. One per application (`Application::Service`); main thread only.
class AppEventBroadcast
{
public:
    static constexpr std::string_view RECEIVER_OBJECT_NAME = "AppDelegateLoudspeaker";

    struct SentMessage
    {
        std::string handlerName;
        std::string text;
    };

    explicit AppEventBroadcast(Application& app) {}

    // Starts relaying; starting again changes nothing.
    void Start();
    bool IsStarted() const { return m_started; }
    // How many times Start was called.
    std::int32_t StartCount() const { return m_startCount; }

    // Sends the event as the plug-in would and returns true; before Start nothing listens on the
    // device side, so nothing is sent and the answer is false. Events without an argument ignore it.
    bool Feed(AppEvent event, std::string argument = {});

    // The message handler that receives the event on the relay object.
    static std::string_view HandlerName(AppEvent event);
    static bool TakesArgument(AppEvent event);

    // The messages sent so far, in order.
    const std::vector<SentMessage>& Sent() const { return m_sent; }

private:
    bool m_started = false;
    std::int32_t m_startCount = 0;
    std::vector<SentMessage> m_sent;
};

}
