#pragma once

namespace QVCore::UI
{

// The interface sounds of the framework's pop-ups: the `ButtonPositive` and `ButtonNegative`
// clips of the shared sound list, played through `Zazoruze.Audio` on channel 2 with no delay,
// forced, not looping, without a callback, at pitch 1. Without an audio service or a sound list
// nothing plays. Main thread only.
class ButtonSounds
{
public:
    ButtonSounds() = delete;

    static void PlayPositive();
    static void PlayNegative();
};

}
