#pragma once

#include "platform/engine/Component.h"

// Marks a ground decal template; the decal manager keeps the current stage's one. No behaviour.
class Decal : public Platform::Component
{
};
