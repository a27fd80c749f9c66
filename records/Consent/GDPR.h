#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "backend/Dynamic.h"
#include "backend/Player/BaseServer.h"
#include "backend/Queue/QueueCallbacks.h"
#include "records/Consent/GDPRConsentRecord.h"

namespace QVServer::Requests
{

// The request builder of the consent answers (not the consent settings block of the remote
// settings, which shares the name). Main thread only.
class GDPR
{
public:
    static constexpr std::string_view ENDPOINT = "gdpr";
    static constexpr std::string_view ACTION = "consent";

    // The base arguments plus "consent_list": each element's upload table, in order.
    class GDPROptions : public Server::BaseOptions
    {
    public:
        std::vector<std::shared_ptr<GDPRConsentRecord::Element>> m_consentList;
        void UpdateArgs(Dynamic::Table& args) const override;
    };

    GDPR() = delete;

    // PUT "gdpr" with the action "consent" (no object), retried from disk and sent while requests
    // are frozen, in the request group "" with cache time-out 0 and no response time-out, queued
    // through the hub. Returns the queue key; empty when the hub holds no back-end client.
    static std::string Update(const GDPROptions& options, Server::QueueCallbacks::ErrorCallback errorCallback,
                              Server::QueueCallbacks::FinishedCallback successCallback,
                              Server::QueueCallbacks::CacheCallback cacheCallback);
};

}
