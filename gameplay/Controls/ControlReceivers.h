#pragma once

#include <glm/vec2.hpp>

namespace QVGameplay
{

// Receivers of the touch controls: the value is the finger's offset in screen widths, times the
// control's factor. A receiver that is not a component must deregister before it goes away.
class IJoyControllable
{
public:
    virtual ~IJoyControllable() = default;
    virtual void ControlChanged(glm::vec2 offset) = 0;
    virtual void ControlStop() = 0;
    virtual void ControlStart() = 0;
};

class IOffsetControllable
{
public:
    virtual ~IOffsetControllable() = default;
    virtual void ControlChanged(glm::vec2 offset) = 0;
    virtual void ControlStop() = 0;
    virtual void ControlStart() = 0;
};

}
