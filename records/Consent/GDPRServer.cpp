/*
 * Packs one consent answer into a one-element list and sends it with GDPR::Update. Both public
 * methods forward to the same private sender, so only the version text can tell their requests
 * apart.
 */
#include "records/Consent/GDPRServer.h"

#include <memory>

#include "backend/Cache/ResponseObjectHandler.h"
#include "records/Consent/GDPR.h"

namespace QVServer::Requests
{

GDPRServer::GDPRServer() : BaseServer("QVServer.Requests.GDPRServer") {}

void GDPRServer::UpdateGDPRAgreed(const std::string& version, bool agreed, std::int64_t time)
{
    SendUpdatedGDPRAgreed(version, agreed, time);
}

void GDPRServer::UpdatePrivacyPolicyAgreed(const std::string& version, bool agreed, std::int64_t time)
{
    SendUpdatedGDPRAgreed(version, agreed, time);
}

void GDPRServer::SendUpdatedGDPRAgreed(const std::string& version, bool agreed, std::int64_t time)
{
    auto element = std::make_shared<GDPRConsentRecord::Element>();
    element->consentID = version;
    element->status = std::string(agreed ? GDPRConsentRecord::CONSENTED : GDPRConsentRecord::REFUSED);
    element->deviceTime = time;
    GDPR::GDPROptions options;
    options.m_consentList.push_back(std::move(element));
    // The callbacks capture nothing, so a late answer does not depend on this server still
    // existing.
    GDPR::Update(
        options, [](const Dynamic::Table&) {}, [](std::shared_ptr<Server::ResponseObjectHandler>) {}, {});
}

}
