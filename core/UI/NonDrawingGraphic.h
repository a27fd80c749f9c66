#pragma once

#include "platform/ui/TouchTarget.h"

namespace QVCore::UI
{

// A touch target that draws nothing: its mesh is always empty and it never asks for a rebuild.
// Main thread only.
class NonDrawingGraphic : public Platform::TouchTarget
{
};

}
