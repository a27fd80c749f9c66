#pragma once

#include <string>

#include "backend/Player/BaseServer.h"

namespace QVServer::Requests
{

// Reports advert impression-level revenue to the back end. Fire-and-forget: answers and errors
// are ignored. Main thread only.
class AdsServer : public Server::BaseServer
{
public:
    AdsServer();

    // Sends the impression data (JSON text, passed on unparsed) of the advert `uniqueID` with the
    // install's vendor id and the current epoch milliseconds, cache time-out 0.
    void SendMopubILRD(const std::string& jsonRepresentation, const std::string& uniqueID);
};

}
