#pragma once

#include "platform/ui/UiBehaviour.h"

namespace Platform {

// Clips the UI below its object to its rectangle: outside it nothing below is drawn or takes a
// touch. While active and enabled. Main thread only.
class RectMask final : public UiBehaviour {
public:
    RectMask();
};

}
