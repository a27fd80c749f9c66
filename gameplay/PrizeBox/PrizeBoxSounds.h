#pragma once

namespace QVGameplay
{

// The prize box's three sounds from the scene's shared sound list, each played once at full
// volume on the effects channel; nothing plays without an audio manager or a list.
class PrizeBoxSounds
{
public:
    PrizeBoxSounds() = delete;

    enum class Sound
    {
        Coins,
        TopReward,
        KeyUnlocked,
    };
    static void Play(Sound sound);
};

}
