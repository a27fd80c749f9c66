#pragma once

#include "platform/engine/Component.h"

// Marks the marketing virtual camera, which the camera manager toggles over the live one.
class MarketingCamera : public Platform::Component
{
};
