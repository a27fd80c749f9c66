#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/animation/AnimationService.h"
#include "platform/engine/Application.h"
#include "platform/engine/Component.h"
#include "platform/engine/SceneObject.h"
#include "support/TestApp.h"

namespace Platform::AnimationTest {

// Frames of an eighth of a second keep sums of deltas exact in binary, so times can be compared
// for equality and "reached 1.0" happens on a known frame.
constexpr double FRAME = 0.125;

// A fresh application per case.
class AnimationTest : public ::testing::Test {
protected:
    void Step(int frames = 1, double seconds = FRAME) { m_app.Step(frames, seconds); }
    static SceneObject* Make(const std::string& name = "Animated") { return SceneObject::Create(name); }
    AnimationService& Service() { return m_app->Service<AnimationService>(); }
    const std::vector<std::string>& Errors() const { return m_app.Errors(); }

    TestSupport::TestApp m_app;
};

// Records the messages its object receives, as "handler:text".
class MessageRecorder : public Component {
public:
    explicit MessageRecorder(std::vector<std::string> handlers)
    {
        for (const std::string& name : handlers) {
            RegisterMessageHandler(name, [this, name](const std::string& text) { received.push_back(name + ":" + text); });
        }
    }

    std::vector<std::string> received;
};

}
