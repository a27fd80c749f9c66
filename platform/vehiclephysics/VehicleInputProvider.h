#pragma once

#include "platform/engine/Component.h"

namespace Platform {

// Base of the component that answers a vehicle's controls. The vehicle's input handler polls
// every slot once per physics step, from the vehicle's fixed-step hook (outside the solver), in
// this order: Throttle, Brakes, Steering, Handbrake, Clutch, EngineStartStop, the lights, Horn,
// the blinkers, the shifts, TrailerAttachDetach, FlipOver, Boost, CruiseControl. Every slot
// answers neutral unless overridden. Out-of-range answers are clamped, NaN taken as neutral.
class VehicleInputProvider : public Component {
public:
    // 0..1.
    virtual float Throttle() { return 0.0f; }
    // 0..1; at a standstill the brakes select reverse and drive backwards.
    virtual float Brakes() { return 0.0f; }
    // -1..1; positive steers right (towards +x of the vehicle).
    virtual float Steering() { return 0.0f; }
    // 0..1.
    virtual float Handbrake() { return 0.0f; }
    // 0..1; 1 disengages the engine from the wheels.
    virtual float Clutch() { return 0.0f; }
    // True for a step toggles the engine (starts it when off, stops it when running).
    virtual bool EngineStartStop() { return false; }
    virtual bool LowBeamLights() { return false; }
    virtual bool HighBeamLights() { return false; }
    virtual bool HazardLights() { return false; }
    virtual bool Horn() { return false; }
    virtual bool LeftBlinker() { return false; }
    virtual bool RightBlinker() { return false; }
    // True for a step shifts one gear; only a manual gearbox listens.
    virtual bool ShiftUp() { return false; }
    virtual bool ShiftDown() { return false; }
    virtual bool TrailerAttachDetach() { return false; }
    // True asks the flip-over module to right a flipped vehicle.
    virtual bool FlipOver() { return false; }
    virtual bool Boost() { return false; }
    virtual bool CruiseControl() { return false; }
};

}
