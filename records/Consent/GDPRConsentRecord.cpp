/*
 * Maps the consent record and its answers; the answer keys pass true to be uploadable, while
 * "consents" is mapped without it.
 */
#include "records/Consent/GDPRConsentRecord.h"

namespace QVServer::Requests
{

void GDPRConsentRecord::Element::AddMappings()
{
    AddMapping("consent_id", &Element::consentID, true);
    AddMapping("status", &Element::status, true);
    AddMapping("device_time", &Element::deviceTime, true);
}

void GDPRConsentRecord::AddMappings()
{
    ServerObjectDocument::AddMappings();
    AddMapping("consents", &GDPRConsentRecord::consents);
}

}
