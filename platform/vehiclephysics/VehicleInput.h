#pragma once

namespace Platform {

// The controls of one physics step, as the input handler polled them (see VehicleInputProvider
// for the meaning and range of each).
struct VehicleInput {
    float throttle = 0.0f;   // 0..1
    float brakes = 0.0f;     // 0..1
    float steering = 0.0f;   // -1..1, positive right
    float handbrake = 0.0f;  // 0..1
    float clutch = 0.0f;     // 0..1
    bool engineStartStop = false;
    bool lowBeamLights = false;
    bool highBeamLights = false;
    bool hazardLights = false;
    bool horn = false;
    bool leftBlinker = false;
    bool rightBlinker = false;
    bool shiftUp = false;
    bool shiftDown = false;
    bool trailerAttachDetach = false;
    bool flipOver = false;
    bool boost = false;
    bool cruiseControl = false;

    bool operator==(const VehicleInput&) const = default;
};

}
