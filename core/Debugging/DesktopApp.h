#pragma once

#include "platform/engine/Component.h"

namespace QVCore::Debugging
{

// A scene marker that has no behaviour of its own: it removes itself (the component only, not its
// scene object) as soon as it comes alive, before its first frame.
class DesktopApp : public Platform::Component
{
public:
    void OnCreated() override;
};

}
