#pragma once

#include "platform/engine/Component.h"

// What the run loop reads of the truck besides its position: how far along the current stage's
// path the truck's input provider has come. The truck's input provider derives from it; a truck
// without one is not steerable, and the run loop then ignores its flips. Main thread only.
class PathDistanceSource : public Platform::Component
{
public:
    // World units along the current stage's path, 0 at its start; never negative.
    virtual float DistanceAlongSpline() const = 0;
};
