#pragma once

#include "platform/engine/Component.h"

namespace QVCore::Input
{

// Routes the platform's system back key to the framework: in every frame in which the input
// service reports the back key down, the relay's frame hook raises `CoreEvents.SystemBackPressed`
// once, so every pop-up's back rule runs from real input. Presses the host queued together arrive
// one per frame (the input service's rule), and so do the events.
//
// Lives on the scene object "QVBackKeyRelay", made by the start-up component and kept across scene
// loads; one per application. Main thread only.
class BackKeyRelay : public Platform::Component
{
public:
    static constexpr const char* OBJECT_NAME = "QVBackKeyRelay";

    // Makes the relay's object, kept across scene loads, and returns its relay.
    static BackKeyRelay* Create();

    void OnFrame() override;
};

}
