#pragma once

#include <string>
#include <vector>

#include "platform/engine/Object.h"

namespace Platform {

enum class AudioVoiceEvent {
    Started,   // a clip or one-shot began to sound (after any delay)
    Looped,    // a looping clip wrapped round at least once in a frame
    Finished,  // played to its end
    Stopped,   // cut short by Stop, a disable or a new clip
    Paused,
    Resumed,
};

// One change of what a source plays, as the output device is told of it.
struct AudioVoiceReport {
    AudioVoiceEvent event = AudioVoiceEvent::Started;
    ObjectId source;
    std::string sourceName;  // the source's object name
    std::string clipName;
    bool oneShot = false;
    double realtimeSeconds = 0.0;  // unscaled time since the application started
};

// One sound heard during a frame: where it is in its clip and how loud (linear, mixer groups,
// mute and listener volume applied).
struct AudioMixVoice {
    ObjectId source;
    std::string sourceName;
    std::string clipName;
    bool oneShot = false;
    double positionSeconds = 0.0;
    float gain = 0.0f;
    float pitch = 1.0f;
};

// Where the audio service sends what plays: the lifecycle of every voice as it happens, and once a
// frame the voices heard with the unscaled seconds they cover. Called on the main thread.
class AudioOutputDevice {
public:
    virtual ~AudioOutputDevice() = default;
    virtual void Report(const AudioVoiceReport& report) = 0;
    virtual void Mix(const std::vector<AudioMixVoice>& voices, double seconds) = 0;
};

}
