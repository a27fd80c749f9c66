/*
 * Reads the vendor id and the clock at the moment of the call, joins them with the caller's
 * impression data and posts the result through AdsRequests.
 */
#include "records/Ads/AdsServer.h"

#include <memory>

#include "backend/Cache/ResponseObjectHandler.h"
#include "core/Utils/TimeUtils.h"
#include "core/Utils/VendorID.h"
#include "records/Ads/AdsRequests.h"

namespace QVServer::Requests
{

AdsServer::AdsServer() : BaseServer("QVServer.Requests.AdsServer") {}

void AdsServer::SendMopubILRD(const std::string& jsonRepresentation, const std::string& uniqueID)
{
    AdsRequests::MopubILDROptions options(QVCore::Utils::VendorID::get(), jsonRepresentation, uniqueID,
                                          QVCore::Utils::TimeUtils::GetEpochTimeMills());
    options.cacheTimeOut = 0;
    // The returned queue key is dropped and both callbacks are empty, so the caller gets no sign
    // of the outcome.
    AdsRequests::MopubILRD(
        options, [](const Dynamic::Table&) {}, [](std::shared_ptr<Server::ResponseObjectHandler>) {});
}

}
