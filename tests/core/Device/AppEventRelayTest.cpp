/*
 * Follows app events from the platform's broadcast service through the relay component to its
 * static events, and plugin messages through the settings manager to the event of the device
 * settings. The relay has to be made and told it is ready before events are fed, as that starts
 * the plugin. Feeding and sending only queue; subscribers hear of them when a frame is stepped.
 * The events are static and outlive each test, so whoever subscribes must also unsubscribe.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/Device/AppDelegateLoudspeaker.h"
#include "core/Device/DeviceSettings.h"
#include "core/Device/DeviceSettingsManager.h"
#include "platform/device/AppEventBroadcast.h"
#include "platform/device/NativeBridge.h"
#include "platform/engine/Messages.h"
#include "platform/engine/SceneObject.h"
#include "tests/core/CoreTestApp.h"

namespace
{

using Platform::AppEvent;
using QVCore::Utils::AppDelegateLoudspeaker;
using QVCore::Utils::DeviceSettings;
using QVCore::Utils::DeviceSettingsManager;

constexpr double FRAME_SECONDS = 1.0 / 60.0;

// One relay event, and what feeding its app event should raise.
struct RelayCase
{
    AppEvent event;
    // Each row of the table sets exactly one of the two pointers, and that choice says whether the
    // event carries text.
    Platform::Event<>* plain = nullptr;
    Platform::Event<std::string>* withText = nullptr;
};

const std::vector<RelayCase>& RelayCases()
{
    using L = AppDelegateLoudspeaker;
    // A row's position is its identity in the tests: it becomes the index in the listener's log
    // and in the expected lines.
    static const std::vector<RelayCase> s_cases = {
        {AppEvent::RegisteredForRemoteNotifications, nullptr, &L::RegisteredForRemoteNotifications},
        {AppEvent::FailedToRegisterForRemoteNotifications, &L::FailedToRegisterForRemoteNotifications},
        {AppEvent::ReceivedRemoteNotification, nullptr, &L::ReceivedRemoteNotification},
        {AppEvent::ReceivedLocalNotification, &L::ReceivedLocalNotification},
        {AppEvent::OpenedURL, nullptr, &L::OpenURL},
        {AppEvent::MemoryWarning, &L::ReceivedMemoryWarning},
        {AppEvent::SignificantTimeChange, &L::SignificantTimeChange},
        {AppEvent::WillChangeStatusBarFrame, &L::WillChangeStatusBarFrame},
        {AppEvent::WillChangeStatusBarOrientation, &L::WillChangeStatusBarOrientation},
        {AppEvent::DidFinishLaunching, &L::ApplicationDidFinishLaunching},
        {AppEvent::DidBecomeActive, &L::ApplicationDidBecomeActive},
        {AppEvent::WillResignActive, &L::ApplicationWillResignActive},
        {AppEvent::WillTerminate, &L::ApplicationWillTerminate},
    };
    return s_cases;
}

// Subscribes to every relay event and writes "<index>:<text>" per raise; unsubscribes when done.
class RelayListener
{
public:
    RelayListener()
    {
        for (std::size_t i = 0; i < RelayCases().size(); ++i)
        {
            const RelayCase& c = RelayCases()[i];
            if (c.plain != nullptr)
            {
                c.plain->Add(this, [this, i] { m_log.push_back(std::to_string(i) + ":"); });
            }
            else
            {
                // The index is captured by value because the loop variable is gone by the time the
                // event is raised.
                c.withText->Add(this, [this, i](std::string text) { m_log.push_back(std::to_string(i) + ":" + text); });
            }
        }
    }
    ~RelayListener()
    {
        // Takes the same branch per row as the constructor did. A subscription left behind would
        // call into a destroyed listener on the next raise.
        for (const RelayCase& c : RelayCases())
        {
            if (c.plain != nullptr)
            {
                c.plain->Remove(this);
            }
            else
            {
                c.withText->Remove(this);
            }
        }
    }

    std::vector<std::string> m_log;
};

class AppEventRelayTest : public ::testing::Test
{
protected:
    AppDelegateLoudspeaker* MakeRelay()
    {
        Platform::SceneObject* object = Platform::SceneObject::Create(std::string(AppDelegateLoudspeaker::OBJECT_NAME));
        return object->AddComponent<AppDelegateLoudspeaker>();
    }
    Platform::AppEventBroadcast& Broadcast() { return m_app.App().Service<Platform::AppEventBroadcast>(); }

    CoreTest::TestApp m_app;
};

TEST_F(AppEventRelayTest, ReadyForMessagesRaisesItsEventThenStartsThePlugin)
{
    AppDelegateLoudspeaker* relay = MakeRelay();
    std::vector<bool> startedWhenRaised;
    // Notes the plugin's state at the moment of the raise. The single false shows that subscribers
    // hear of readiness before the plugin starts, so they can be in place for its first events.
    AppDelegateLoudspeaker::ApplicationReadyToRecieveMessages.Add(
        this, [this, &startedWhenRaised] { startedWhenRaised.push_back(Broadcast().IsStarted()); });

    relay->SetReadyForMessages();
    // The lambda refers to a local vector and the event is static, so it has to be removed before
    // the test ends.
    AppDelegateLoudspeaker::ApplicationReadyToRecieveMessages.Remove(this);

    EXPECT_EQ(startedWhenRaised, std::vector<bool>{false});
    EXPECT_TRUE(Broadcast().IsStarted());
    // The bridge records the calls made to it, which shows that readiness started the plugin class
    // exactly once.
    const auto starts = m_app.App().Service<Platform::NativeBridge>().CallsTo(AppDelegateLoudspeaker::BROADCAST_CLASS);
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0].methodName, "Start");
}

TEST_F(AppEventRelayTest, EveryAppEventReachesItsStaticEventWithItsText)
{
    MakeRelay()->SetReadyForMessages();
    RelayListener listener;
    std::vector<std::string> expected;
    for (std::size_t i = 0; i < RelayCases().size(); ++i)
    {
        const std::string text = "arg" + std::to_string(i);
        ASSERT_TRUE(Broadcast().Feed(RelayCases()[i].event, text));
        // Row 0 carries text and expects "0:arg0"; row 1 does not and expects "1:", although text
        // was fed for it as well.
        expected.push_back(std::to_string(i) + ":" + (RelayCases()[i].withText != nullptr ? text : ""));
    }
    // Nothing arrives during the feed. The single frame that follows delivers the whole queue in
    // the order it was fed.
    EXPECT_TRUE(listener.m_log.empty());

    m_app.App().StepFrame(FRAME_SECONDS);

    EXPECT_EQ(listener.m_log, expected);
}

TEST_F(AppEventRelayTest, EventsWithoutSubscribersAreDroppedQuietly)
{
    MakeRelay()->SetReadyForMessages();
    for (const RelayCase& c : RelayCases())
    {
        Broadcast().Feed(c.event, "x");
    }
    // Delivers the queue while this test has no listener. The listener joins afterwards and
    // another frame is stepped, to show that events are not held back for late subscribers.
    m_app.App().StepFrame(FRAME_SECONDS);
    RelayListener listener;
    m_app.App().StepFrame(FRAME_SECONDS);
    EXPECT_TRUE(listener.m_log.empty());
}

TEST_F(AppEventRelayTest, DeviceSettingsManagerTurnsThePluginsMessagesIntoItsEvents)
{
    Platform::SceneObject* object = Platform::SceneObject::Create(std::string(DeviceSettingsManager::OBJECT_NAME));
    auto* manager = object->AddComponent<DeviceSettingsManager>();
    std::vector<std::string> codes;
    DeviceSettings::RecievedCountryCode.Add(this, [&codes](std::string code) { codes.push_back(code); });

    Platform::Messages::Send(std::string(DeviceSettingsManager::OBJECT_NAME),
                             std::string(DeviceSettingsManager::PRODUCT_LOCALE_FETCHED_MESSAGE), "DE");
    // This message goes to the same object but concerns another matter, so it must add nothing to
    // the country codes.
    Platform::Messages::Send(std::string(DeviceSettingsManager::OBJECT_NAME),
                             std::string(DeviceSettingsManager::IDFA_RECEIVED_MESSAGE), "1");
    EXPECT_TRUE(codes.empty());
    m_app.App().StepFrame(FRAME_SECONDS);
    DeviceSettings::RecievedCountryCode.Remove(this);

    EXPECT_EQ(codes, std::vector<std::string>{"DE"});
    // The fetched locale is passed on as an event only; the language code stays "en_GB" and does
    // not follow "DE".
    EXPECT_EQ(manager->Settings().GetLanguageCode(), "en_GB");
}

}
