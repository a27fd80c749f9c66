/*
 * Turns one advert impression into arguments layered on the base options, and hands a POST request
 * with those options to the shared hub helper.
 */
#include "records/Ads/AdsRequests.h"

#include <utility>

#include "records/Bank/HubRequest.h"

namespace QVServer::Requests
{

void AdsRequests::MopubILDROptions::UpdateArgs(Dynamic::Table& args) const
{
    // Runs first, so the four keys below are set after whatever the base class puts in the table.
    BaseOptions::UpdateArgs(args);
    args.Set("vendor_id", Dynamic(m_vendorID));
    args.Set("ildr_response", Dynamic(m_impressionData));
    args.Set("device_time_ms", Dynamic(m_deviceTime));
    args.Set("client_unique_id", Dynamic(m_adUniqueID));
}

std::string AdsRequests::MopubILRD(const MopubILDROptions& options, Server::QueueCallbacks::ErrorCallback errorCallback,
                                   Server::QueueCallbacks::FinishedCallback successCallback)
{
    return Detail::SendThroughHub(Detail::MakeListRequest("POST", ENDPOINT, false), options, std::move(errorCallback),
                                  std::move(successCallback), {});
}

}
