#pragma once

#include "platform/engine/Component.h"

namespace Platform {

// The ears of the scene: the component marks where the player hears from, and the static
// accessors hold the global listener settings of the current application's `AudioService` (with
// no application they read as the defaults and writes are ignored). Main thread only.
class AudioListener : public Component {
public:
    // Master volume of everything heard, 0 to 1 (clamped); 1 at start.
    static float Volume();
    static void SetVolume(float volume);
    // While paused, sources that do not ignore the listener pause hold where they are.
    static bool Pause();
    static void SetPause(bool paused);

    void OnEnabled() override;
    void OnDisabled() override;
};

}
