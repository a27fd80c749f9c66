/*
 * Builds the Tenjin provider, connects it through Initialise and passes pauses on; one that
 * arrives before the provider exists is ignored.
 */
#include "core/Attribution/AttributionManager.h"

#include "core/Attribution/TenjinProvider.h"

namespace QVAttribution::Attribution
{

void AttributionManager::CreateAttributionProvider()
{
    m_providerBase = std::make_unique<TenjinProvider>();
    m_providerBase->Initialise();
}

void AttributionManager::DoOnApplicationPause(bool pause)
{
    if (m_providerBase)
    {
        m_providerBase->DoOnApplicationPause(pause);
    }
}

}
