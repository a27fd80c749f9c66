/*
 * Checks how queued back keys become the framework's back event, frame by frame. A recorder
 * listens to the event and turns each frame into text, which the tests compare with an expected
 * string. One test creates the relay directly; the other lets start-up create it and then loads
 * another scene.
 */
#include "core/Input/BackKeyRelay.h"

#include <string>

#include <gtest/gtest.h>

#include "core/Bootstrap.h"
#include "core/Events/CoreEvents.h"
#include "game/Scenes/BootScene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/SceneObject.h"
#include "platform/input/InputService.h"
#include "tests/core/CoreTestApp.h"

namespace
{

using QVCore::Events::CoreEvents;
using QVCore::Input::BackKeyRelay;

// The frames, as "b" or "-", in which the framework's back event was raised.
class BackEventRecorder
{
public:
    // The connected lambda holds this recorder's address, so the recorder must stay where it was
    // made while the event can still be raised.
    BackEventRecorder() : m_connection(CoreEvents::SystemBackPressed.Connect([this] { ++m_raised; })) {}

    // Must be called once after each step. A frame without the event adds "-", and a frame with
    // several raises adds one "b" for each, so two relays answering one key would show as "bb".
    void EndFrame()
    {
        m_frames += m_raised == 0 ? "-" : std::string(static_cast<std::size_t>(m_raised), 'b');
        m_raised = 0;
    }
    const std::string& Frames() const { return m_frames; }

private:
    int m_raised = 0;
    std::string m_frames;
    Platform::EventConnection m_connection;
};

// Returns the whole record, including frames that were recorded before this call.
std::string RunFrames(CoreTest::TestApp& app, BackEventRecorder& recorder, int frames)
{
    for (int i = 0; i < frames; ++i)
    {
        app.Step();
        recorder.EndFrame();
    }
    return recorder.Frames();
}

TEST(BackKeyRelayTest, RaisesTheBackEventOncePerFrameWithTheBackKeyDown)
{
    CoreTest::TestApp app;
    BackKeyRelay::Create();
    BackEventRecorder recorder;
    Platform::InputService& input = app->Service<Platform::InputService>();

    app.Step();
    recorder.EndFrame();
    input.QueueBack();
    input.QueueBack();
    // One frame before the keys plus four here give five characters. Each queued key takes its own
    // frame; if both came out in one frame, the record would be "-bb---".
    EXPECT_EQ(RunFrames(app, recorder, 4), "-bb--");
}

TEST(BackKeyRelayTest, StartUpMakesOneRelayThatOutlivesSceneLoads)
{
    CoreTest::TestApp app;
    BootScene::Register();
    ASSERT_TRUE(Platform::SceneManager::LoadScene(BootScene::SCENE_NAME));
    ASSERT_TRUE(QVCore::Bootstrap::Instance());
    Platform::SceneManager::RegisterScene("Next", [](Platform::Scene) {});
    ASSERT_TRUE(Platform::SceneManager::LoadScene("Next"));
    app.Step();

    // The recorder connects after the second scene has loaded, so it hears only what happens from
    // then on.
    BackEventRecorder recorder;
    app->Service<Platform::InputService>().QueueBack();
    EXPECT_EQ(RunFrames(app, recorder, 2), "b-") << "exactly one relay, still routing after the load";
}

}
