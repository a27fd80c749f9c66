#pragma once

#include <memory>

#include "core/Attribution/ProviderBase.h"

namespace QVAttribution::Attribution
{

// Starts the attribution provider at start-up and relays pause and resume to it. Not registered
// with the hub; the start-up component owns it. Main thread only.
class AttributionManager
{
public:
    // The same as `CreateAttributionProvider`.
    void Initialise() { CreateAttributionProvider(); }
    // Makes the provider and initialises it, which connects the attribution SDK.
    void CreateAttributionProvider();
    void DoOnApplicationPause(bool pause);

    ProviderBase* GetProvider() const { return m_providerBase.get(); }

private:
    std::unique_ptr<ProviderBase> m_providerBase;
};

}
