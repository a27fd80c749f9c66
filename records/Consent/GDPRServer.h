#pragma once

#include <cstdint>
#include <string>

#include "backend/Player/BaseServer.h"

namespace QVServer::Requests
{

// Reports consent answers to the back end. Fire-and-forget: answers and errors are ignored, and
// the request is retried from disk when the app stops before it is answered. Main thread only.
class GDPRServer : public Server::BaseServer
{
public:
    GDPRServer();

    // One element {version, "consented" or "refused", time (epoch ms)} sent with GDPR::Update.
    void UpdateGDPRAgreed(const std::string& version, bool agreed, std::int64_t time);
    // The same request as UpdateGDPRAgreed.
    void UpdatePrivacyPolicyAgreed(const std::string& version, bool agreed, std::int64_t time);

private:
    void SendUpdatedGDPRAgreed(const std::string& version, bool agreed, std::int64_t time);
};

}
