#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class MudIndenter;

// On the truck's body: hands the water triggers the chassis enters and leaves to every wheel's
// indenter. The wheels carry no colliders of their own (a trigger on each would also reach the
// course's finish and obstacle triggers), so the body's contacts stand in for theirs; each
// indenter still compares its own height with the water level. Main thread only.
class WheelWaterRelay : public Platform::Component
{
public:
    std::vector<Platform::Ref<MudIndenter>> m_mudIndenters;

    void OnTriggerEnter(Platform::Collider& other) override;
    void OnTriggerExit(Platform::Collider& other) override;
};
