#pragma once

#include "platform/ui/LayoutGroup.h"

namespace Platform {

// A layout group that places its children in a row, left to right.
class HorizontalLayoutGroup final : public LayoutGroup {
public:
    HorizontalLayoutGroup() : LayoutGroup(false) {}
};

}
