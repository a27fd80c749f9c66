/*
 * Follows application events from the native plugin to a scene object. A case starts the plugin
 * through the native bridge, feeds an event to the broadcast service and steps a frame, after
 * which the event arrives as a named message with a text argument. The plugin has to be started
 * first, and the receiving object goes by a fixed name, so the case that looks at messages creates
 * that object itself.
 */
#include "platform/device/AppEventBroadcast.h"
#include "platform/device/DesktopPlugins.h"
#include "platform/device/NativeBridge.h"
#include "platform/engine/Component.h"
#include "platform/engine/SceneObject.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "support/TestApp.h"

namespace
{

using Platform::AppEvent;
using Platform::AppEventBroadcast;

// Records every message its object receives under the given handler names.
class MessageRecorder : public Platform::Component
{
public:
    // The names are taken by value and copied into their lambdas, since the vector is gone when
    // the constructor returns. Each lambda notes its own name, which lets one list show both the
    // order and the handler used.
    explicit MessageRecorder(std::vector<std::string> handlers)
    {
        for (std::string& handler : handlers)
        {
            RegisterMessageHandler(handler, [this, handler](const std::string& text) {
                m_received.emplace_back(handler, text);
            });
        }
    }

    std::vector<std::pair<std::string, std::string>> m_received;
};

class BridgeAppEventsTest : public ::testing::Test
{
protected:
    void StartRelay()
    {
        m_app->Service<Platform::NativeBridge>().CallStatic(DesktopPlugins::BROADCAST_CLASS, "Start");
    }

    using DesktopPlugins = Platform::DesktopPlugins;
    TestSupport::TestApp m_app;
    // Declared after m_app, because members are initialised in order and this one asks the
    // application for its service.
    AppEventBroadcast& m_broadcast = m_app->Service<AppEventBroadcast>();
};

TEST_F(BridgeAppEventsTest, NothingIsSentBeforeThePluginIsStarted)
{
    // Before the start an event is turned away and leaves no trace in Sent().
    EXPECT_FALSE(m_broadcast.Feed(AppEvent::MemoryWarning));
    EXPECT_TRUE(m_broadcast.Sent().empty());

    StartRelay();
    StartRelay();
    EXPECT_TRUE(m_broadcast.IsStarted());
    EXPECT_EQ(m_broadcast.StartCount(), 2);
    EXPECT_TRUE(m_broadcast.Feed(AppEvent::MemoryWarning));
}

TEST_F(BridgeAppEventsTest, FedEventsReachTheRelayObjectByHandlerNameInTheNextFrame)
{
    struct Case
    {
        AppEvent event;
        std::string argument;
        std::string handler;
        std::string delivered;
    };
    // A memory warning carries no text, so "ignored" arrives as an empty string, while an address,
    // token or payload arrives unchanged.
    const std::vector<Case> cases = {
        {AppEvent::MemoryWarning, "ignored", "_BroadcastUIApplicationDidReceiveMemoryWarningNotification", ""},
        {AppEvent::WillResignActive, "", "_BroadcastUIApplicationWillResignActiveNotification", ""},
        {AppEvent::DidBecomeActive, "", "_BroadcastUIApplicationDidBecomeActiveNotification", ""},
        {AppEvent::OpenedURL, "https://example.com/a?b=c", "_BroadcastUIApplicationDidOpenURL",
         "https://example.com/a?b=c"},
        {AppEvent::RegisteredForRemoteNotifications, "token-1",
         "_BroadcastUIApplicationDidRegisterForRemoteNotificationsNotification", "token-1"},
        {AppEvent::ReceivedRemoteNotification, "{\"a\":1}",
         "_BroadcastUIApplicationDidReceiveRemoteNotificationNotification", "{\"a\":1}"},
    };
    std::vector<std::string> handlers;
    for (const Case& c : cases)
    {
        handlers.push_back(c.handler);
    }
    Platform::SceneObject* relay = Platform::SceneObject::Create(std::string(AppEventBroadcast::RECEIVER_OBJECT_NAME));
    auto* recorder = relay->AddComponent<MessageRecorder>(handlers);
    StartRelay();

    for (const Case& c : cases)
    {
        ASSERT_TRUE(m_broadcast.Feed(c.event, c.argument));
    }
    // Feeding only queues the messages; they are delivered during the step.
    EXPECT_TRUE(recorder->m_received.empty());
    m_app.Step();

    ASSERT_EQ(recorder->m_received.size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i)
    {
        EXPECT_EQ(recorder->m_received[i].first, cases[i].handler);
        EXPECT_EQ(recorder->m_received[i].second, cases[i].delivered) << cases[i].handler;
    }
}

TEST_F(BridgeAppEventsTest, EveryEventHasItsOwnHandlerName)
{
    std::vector<std::string> names;
    // WillTerminate serves as the last value, so the loop runs from 0 to 12 and collects 13 names.
    for (int i = 0; i <= static_cast<int>(AppEvent::WillTerminate); ++i)
    {
        const std::string name(AppEventBroadcast::HandlerName(static_cast<AppEvent>(i)));
        // With a start position of 0, rfind can match only at the beginning, which makes this a
        // prefix test.
        EXPECT_EQ(name.rfind("_BroadcastUIApplication", 0), 0u) << name;
        for (const std::string& earlier : names)
        {
            EXPECT_NE(earlier, name);
        }
        names.push_back(name);
    }
    EXPECT_EQ(names.size(), 13u);
}

}
