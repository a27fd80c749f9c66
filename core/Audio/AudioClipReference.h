#pragma once

#include <memory>

namespace Platform
{
class AudioClip;
}

namespace QVAudio
{

// A clip as the framework plays it: the engine clip (absent means "nothing to play", which every
// play ignores without error) and the clip's own volume factor (linear, 0 to 1), multiplied into
// the channel's volume when the clip plays. A value type; the clip is shared, never owned alone.
struct AudioClipReference
{
    std::shared_ptr<Platform::AudioClip> audioClip;
    float volume = 1.0f;
};

}
