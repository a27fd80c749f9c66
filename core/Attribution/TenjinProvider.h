#pragma once

#include <string>

#include "core/Attribution/ProviderBase.h"
#include "platform/engine/Ref.h"

namespace Platform
{
class AttributionInstance;
}

namespace QVAttribution::Attribution
{

class TenjinConversionValue;

// The attribution network's provider: obtains the SDK's instance for the configured API key and
// connects it. The conversion-value component is never created by this provider. Main thread only.
class TenjinProvider : public ProviderBase
{
public:
    void Initialise() override;
    void DoOnApplicationPause(bool pause) override;
    // Creates nothing: conversion values are not sent by this game.
    void CreateTenjinConversionValue() {}

    // The API key from the application's SDK configuration; empty without one. Never logged.
    static std::string ApiKey();
    // The SDK's instance for the API key, or null without an application.
    static Platform::AttributionInstance* GetInstance();

private:
    Platform::Ref<TenjinConversionValue> m_tenjinConversionValue;
};

}
