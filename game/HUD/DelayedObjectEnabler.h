#pragma once

#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"

// Activates an object a few frames after this component is created: `m_delayFrames` frames after
// the creation frame (0 or below: at once). The wait belongs to this component, so it ends
// unfinished when the component's object is destroyed or deactivated first. Set the fields before
// the object first becomes active. Main thread only.
class DelayedObjectEnabler : public Platform::Component
{
public:
    // Scene data.
    void SetDelayFrames(std::int32_t frames) { m_delayFrames = frames; }
    void SetObjectToEnable(Platform::SceneObject* object) { m_objectToEnable = object; }

    void OnCreated() override;

private:
    std::int32_t m_delayFrames = 1;
    Platform::Ref<Platform::SceneObject> m_objectToEnable;
};
