/*
 * Taps a simulated screen and checks whether the automatic button sound starts. TapRig builds a
 * canvas with one button and the AudioAutoButton component on top of the audio rig, and
 * TapPlaysSound turns a press into a yes or no by watching the effects channel. The first test
 * covers the tap that sounds, the second the conditions that keep it silent.
 */
#include "core/Audio/AudioAutoButton.h"

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/Audio/AudioManager.h"
#include "platform/input/InputService.h"
#include "platform/render/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectangleTransform.h"
#include "tests/core/Audio/AudioRig.h"

namespace
{

using QVAudio::AudioAutoButton;
using QVAudio::AudioManager;

// Half of 1080 x 1920, which is where the button sits. The corner point lies far outside its 200 x
// 100 area.
constexpr glm::vec2 SCREEN_CENTRE{540.0f, 960.0f};
constexpr glm::vec2 SCREEN_CORNER{10.0f, 10.0f};

// A 1080 x 1920 screen with a canvas, one 200 x 100 button in its centre and the tap-sound
// component, over the audio rig.
struct TapRig
{
    AudioTest::ManagerRig audio;
    Platform::Ref<Platform::Button> button;

    TapRig()
    {
        audio.App().Service<Platform::Screen>().SetNativeResolution({1080, 1920, 60});
        Platform::SceneObject* canvas = Platform::SceneObject::Create("Canvas");
        canvas->AddComponent<Platform::Canvas>();
        Platform::SceneObject* object = Platform::SceneObject::Create("Button", canvas);
        object->AddComponent<Platform::Image>();
        button = object->AddComponent<Platform::Button>();
        Platform::RectangleTransform::Ensure(*object).SetSizeDelta({200.0f, 100.0f});
        Platform::SceneObject::Create("AutoButton")->AddComponent<AudioAutoButton>();
        audio.Step();
    }

    // Presses finger 0 at `point` for one frame; whether the tap sound started in that frame.
    bool TapPlaysSound(glm::vec2 point)
    {
        Platform::AudioSource& sfx = audio.Source(AudioManager::CHANNEL_SFX);
        const std::int32_t before = sfx.OneShotCount();
        Platform::InputService& input = audio.App().Service<Platform::InputService>();
        input.QueueDown(point);
        audio.Step();
        // Read right after the press frame, because the count falls back once the short sound has
        // ended.
        const bool played = sfx.OneShotCount() > before;
        input.QueueUp(point);
        // Releases the finger and lets the sound run out, so the next tap starts from a quiet
        // channel.
        audio.Step(10);
        return played;
    }
};

TEST(AudioAutoButtonTest, APressedSelectableControlPlaysTheTapSoundOnce)
{
    TapRig rig;
    EXPECT_TRUE(rig.TapPlaysSound(SCREEN_CENTRE));
    EXPECT_EQ(rig.audio.Source(AudioManager::CHANNEL_SFX).OneShotCount(), 0) << "one short sound, already over";
}

TEST(AudioAutoButtonTest, NoTapSoundWhenARuleSaysNo)
{
    struct Case
    {
        const char* what;
        // Runs on a finished rig just before the tap and changes the one thing the case is about.
        // The case beside the control changes nothing and differs by its point.
        std::function<void(TapRig&)> arrange;
        glm::vec2 point;
    };
    const std::vector<Case> cases = {
        {"sound effects off", [](TapRig& rig) { rig.audio.Manager().SetSFXEnabled(false); }, SCREEN_CENTRE},
        {"a press beside every control", [](TapRig&) {}, SCREEN_CORNER},
        {"a control tagged to stay silent",
         [](TapRig& rig) { rig.button->Owner().SetTag(AudioAutoButton::DONT_TRIGGER_AUTO_SOUND_TAG); },
         SCREEN_CENTRE},
        {"no tap clip in the sound list",
         [](TapRig& rig) { rig.audio.Manager().AudioSoundList()->AutoButton = QVAudio::AudioClipReference{}; },
         SCREEN_CENTRE},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // A new rig per case, since a switch, tag or clip altered by one case would also silence
        // the next.
        TapRig rig;
        c.arrange(rig);
        EXPECT_FALSE(rig.TapPlaysSound(c.point));
    }
}

}
