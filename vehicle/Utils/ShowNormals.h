#pragma once

#include "platform/engine/Component.h"

// Authoring aid that marks objects whose normals an editor draws; it does nothing in the game.
class ShowNormals : public Platform::Component
{
};
