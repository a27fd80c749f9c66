#pragma once

#include "platform/ui/LayoutGroup.h"

namespace Platform {

// A layout group that places its children in a column, top to bottom.
class VerticalLayoutGroup final : public LayoutGroup {
public:
    VerticalLayoutGroup() : LayoutGroup(true) {}
};

}
