#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioService.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/NullAudioDevice.h"
#include "platform/engine/Application.h"
#include "platform/engine/SceneObject.h"
#include "support/TestApp.h"

namespace Platform::AudioTest {

// Frames of an eighth of a second keep sums of deltas exact in binary.
constexpr double FRAME = 0.125;

// A fresh application per case, with its audio service and null device at hand.
class AudioTest : public ::testing::Test {
protected:
    void Step(int frames = 1, double seconds = FRAME) { m_app.Step(frames, seconds); }
    AudioService& Service() { return m_app->Service<AudioService>(); }
    NullAudioDevice& Device() { return *Service().NullDevice(); }

    static std::shared_ptr<AudioClip> Clip(const std::string& name, double seconds)
    {
        return std::make_shared<AudioClip>(name, seconds);
    }

    // A source that does not play by itself.
    static AudioSource* MakeSource(const std::string& name, std::shared_ptr<AudioClip> clip = nullptr)
    {
        SceneObject* object = SceneObject::Create(name);
        object->SetActive(false);
        auto* source = object->AddComponent<AudioSource>();
        source->SetPlayOnAwake(false);
        source->SetClip(std::move(clip));
        object->SetActive(true);
        return source;
    }

    // The device's reports as "event clip" lines, one-shots marked with "*".
    std::vector<std::string> Reports()
    {
        static const char* const NAMES[] = {"Started", "Looped", "Finished", "Stopped", "Paused", "Resumed"};
        std::vector<std::string> lines;
        for (const AudioVoiceReport& report : Device().Reports()) {
            lines.push_back(std::string(NAMES[static_cast<int>(report.event)]) + " " + report.clipName +
                            (report.oneShot ? "*" : ""));
        }
        return lines;
    }

    TestSupport::TestApp m_app;
};

}
