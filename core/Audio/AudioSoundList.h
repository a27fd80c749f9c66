#pragma once

#include "core/Audio/AudioClipReference.h"

namespace QVAudio
{

// The scene's shared clips (a data asset set by the scene): interface sounds, reward sounds and
// music. An entry without a clip plays nothing. Main thread only.
class AudioSoundList
{
public:
    AudioClipReference Example;
    AudioClipReference ButtonPositive;
    AudioClipReference ButtonNegative;
    AudioClipReference AutoButton;
    AudioClipReference UpgradeButton;
    AudioClipReference Talk;
    AudioClipReference NewRecord;
    AudioClipReference PrizeBoxCoins;
    AudioClipReference PrizeBoxTopReward;
    AudioClipReference PrizeBoxKeyUnlocked;
    AudioClipReference ProgressRewardTargetHit;
    AudioClipReference MusicMain;
    AudioClipReference MusicMenu;
};

}
