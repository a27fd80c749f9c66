/*
 * Turns consent answers into the arguments of a PUT request and sends it. Update fixes the group
 * and cache time-out on a copy of the options, and SendThroughHub then calls UpdateArgs on that
 * copy.
 */
#include "records/Consent/GDPR.h"

#include <memory>
#include <utility>

#include "backend/Queue/Request.h"
#include "records/Bank/HubRequest.h"

namespace QVServer::Requests
{

void GDPR::GDPROptions::UpdateArgs(Dynamic::Table& args) const
{
    BaseOptions::UpdateArgs(args);
    Dynamic::List consentList;
    consentList.reserve(m_consentList.size());
    for (const auto& element : m_consentList)
    {
        // Null entries are left out: three entries with one null give two tables, in the same
        // order.
        if (element)
        {
            consentList.push_back(Dynamic(element->GenerateHashTable(true)));
        }
    }
    // Set even when no element was added, so the key is then present with an empty list.
    args.Set("consent_list", Dynamic(std::move(consentList)));
}

std::string GDPR::Update(const GDPROptions& options, Server::QueueCallbacks::ErrorCallback errorCallback,
                         Server::QueueCallbacks::FinishedCallback successCallback,
                         Server::QueueCallbacks::CacheCallback cacheCallback)
{
    std::shared_ptr<Server::Request> request = Detail::MakeListRequest("PUT", ENDPOINT, false);
    request->action = std::string(ACTION);
    request->retryRequestFromDisk = true;
    request->ignoreFrozenRequestsFlag = true;
    // The consent answer belongs to no one domain server: it goes in the shared group "" and is
    // never answered from the cache, whatever the options say.
    GDPROptions fixed = options;
    // The copy keeps the type GDPROptions; a plain BaseOptions copy would lose the consent list.
    fixed.requestGroupId = std::string();
    fixed.cacheTimeOut = 0;
    return Detail::SendThroughHub(std::move(request), fixed, std::move(errorCallback), std::move(successCallback),
                                  std::move(cacheCallback));
}

}
