#pragma once

#include "platform/engine/Component.h"

// Shows the graphics of its object only while the object's animator plays a state tagged
// `SHOWN_TAG` and that state has not run out (a looping one never does). The game's screen
// animations carry no alpha curves, so without this a banner such as the respawn text or the
// countdown would stay on the screen from the moment its screen is built. Checked in the late hook,
// after the frame's animation step; only the graphics are switched, the object and its other
// components stay live. Main thread only.
class ShownWhileAnimating : public Platform::Component
{
public:
    static constexpr const char* SHOWN_TAG = "Shown";

    void OnStart() override { Apply(); }
    void OnLateFrame() override { Apply(); }

private:
    void Apply();
};
