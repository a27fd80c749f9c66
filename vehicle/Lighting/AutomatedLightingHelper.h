#pragma once

#include "platform/engine/Component.h"

// Marks the object that authoring tools bake lighting assets from; it does nothing in the game.
class AutomatedLightingHelper : public Platform::Component
{
};
