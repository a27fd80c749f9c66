#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "EngineTestTypes.h"
#include "platform/engine/Application.h"
#include "platform/engine/Messages.h"
#include "platform/engine/SceneObject.h"
#include "support/TestApp.h"

using namespace Platform;

namespace {

struct Received {
    std::string handler;
    std::string text;
    std::thread::id thread;
};

class Listener : public Component {
public:
    explicit Listener(std::vector<Received>* received) : m_received(received)
    {
        for (const char* name : {"onPermissionResult", "onLocation"}) {
            RegisterMessageHandler(name, [this, name](const std::string& text) {
                m_received->push_back(Received{name, text, std::this_thread::get_id()});
            });
        }
    }
    std::vector<Received>* m_received;
};

struct MessageFixture : ::testing::Test {
    TestSupport::TestApp app;
    std::vector<Received> received;
};

TEST_F(MessageFixture, QueuedFromAWorkerThreadAndDeliveredOnTheMainThreadInOrder)
{
    SceneObject::Create("DeviceSettingsManager")->AddComponent<Listener>(&received);
    std::thread worker([] {
        for (int i = 0; i < 50; ++i) {
            Messages::Send("DeviceSettingsManager", "onLocation", std::to_string(i));
        }
    });
    worker.join();
    EXPECT_TRUE(received.empty());
    app.Step();
    ASSERT_EQ(received.size(), 50u);
    for (int i = 0; i < 50; ++i) {
        EXPECT_EQ(received[static_cast<std::size_t>(i)].text, std::to_string(i));
        EXPECT_EQ(received[static_cast<std::size_t>(i)].thread, std::this_thread::get_id());
    }
}

TEST_F(MessageFixture, DeliveryRules)
{
    SceneObject* target = SceneObject::Create("AppDelegateLoudspeaker");
    target->AddComponent<Listener>(&received);
    target->AddComponent<Listener>(&received);
    SceneObject* inactive = SceneObject::Create("Sleeping");
    inactive->AddComponent<Listener>(&received);
    inactive->SetActive(false);
    struct Case {
        const char* object;
        const char* handler;
        std::size_t expectedCalls;
    };
    const Case cases[] = {
        {"AppDelegateLoudspeaker", "onPermissionResult", 2},  // every component with the handler
        {"AppDelegateLoudspeaker", "noSuchHandler", 0},
        {"NoSuchObject", "onLocation", 0},
        {"Sleeping", "onLocation", 0},  // only objects active in the hierarchy receive
        {"appdelegateloudspeaker", "onLocation", 0},
    };
    for (const Case& c : cases) {
        received.clear();
        Messages::Send(c.object, c.handler, "granted");
        app.Step();
        EXPECT_EQ(received.size(), c.expectedCalls) << c.object << " " << c.handler;
    }
    EXPECT_TRUE(Messages::Deliver("AppDelegateLoudspeaker", "onLocation", ""));
    EXPECT_FALSE(Messages::Deliver("AppDelegateLoudspeaker", "other", ""));
}

TEST_F(MessageFixture, HandlersCanBeReplacedAndRemoved)
{
    auto* listener = SceneObject::Create("Target")->AddComponent<Listener>(&received);
    int replaced = 0;
    listener->RegisterMessageHandler("onLocation", [&replaced](const std::string&) { ++replaced; });
    listener->UnregisterMessageHandler("onPermissionResult");
    Messages::Send("Target", "onLocation");
    Messages::Send("Target", "onPermissionResult");
    app.Step();
    EXPECT_EQ(replaced, 1);
    EXPECT_TRUE(received.empty());
}

TEST_F(MessageFixture, MainThreadActionsRunAtTheStartOfTheNextFrame)
{
    std::vector<std::thread::id> threads;
    std::thread worker([this, &threads] {
        app->RunOnMainThread([&threads] { threads.push_back(std::this_thread::get_id()); });
    });
    worker.join();
    EXPECT_TRUE(threads.empty());
    app.Step();
    ASSERT_EQ(threads.size(), 1u);
    EXPECT_EQ(threads[0], std::this_thread::get_id());
}

}
