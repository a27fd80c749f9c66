#pragma once

#include <glm/vec3.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace QVGameplay
{

// A receiver held by a touch control: when it is a component, a checked handle, so a destroyed one
// is never called.
template<class Receiver>
class HeldReceiver
{
public:
    void Set(Receiver* receiver)
    {
        m_receiver = receiver;
        m_component = dynamic_cast<Platform::Component*>(receiver);
        m_isComponent = m_component.Get() != nullptr;
    }
    Receiver* Get() const
    {
        if (m_receiver == nullptr || (m_isComponent && !m_component))
        {
            return nullptr;
        }
        return m_receiver;
    }

private:
    Receiver* m_receiver = nullptr;
    Platform::Ref<Platform::Component> m_component;
    bool m_isComponent = false;
};

// The finger's offset from `base` in screen widths (all three components divided), from the
// pointer position and the current screen's width in pixels.
glm::vec3 FingerOffsetInScreenWidths(const glm::vec3& base);
glm::vec3 FingerPosition();
float ScreenWidthPixels();

}
