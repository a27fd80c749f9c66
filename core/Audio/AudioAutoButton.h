#pragma once

#include "platform/engine/Component.h"

namespace QVAudio
{

// Plays the shared `AutoButton` tap sound for every selectable control the primary finger presses,
// so that buttons need no sound of their own. After each frame's other hooks: when sound effects
// are on, the sound list has an `AutoButton` clip and finger 0 went down this frame, and the UI
// event system's selected object carries a selectable control and is not tagged
// DONT_TRIGGER_AUTO_SOUND_TAG, the clip plays once on channel 2 at volume 1 and pitch 1. Without
// the audio service or an event system it does nothing. Main thread only.
class AudioAutoButton : public Platform::Component
{
public:
    static constexpr const char* DONT_TRIGGER_AUTO_SOUND_TAG = "DontTriggerAutoButtonSound";

    void OnLateFrame() override;
};

}
