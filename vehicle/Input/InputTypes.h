#pragma once

#include "platform/engine/Component.h"

// Input data asset types and components that scene data may name; they carry nothing.
class InputBaseSO
{
public:
    virtual ~InputBaseSO() = 0;
};
inline InputBaseSO::~InputBaseSO() = default;

class GameInputSO : public InputBaseSO
{
};

class MarketingInputSO : public InputBaseSO
{
};

class GravityController : public Platform::Component
{
};

class InputManager : public Platform::Component
{
};
