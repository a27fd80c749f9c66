#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "backend/ServerObjects/ServerObjectBase.h"
#include "backend/ServerObjects/ServerObjectDocument.h"

namespace QVServer::Requests
{

// The consent answers the back end holds for the player (object type "gdpr_consent_record"); the
// player fetch carries it as a helper object. No constructor sets a value. Main thread only.
class GDPRConsentRecord : public Server::ServerObjectDocument
{
public:
    static constexpr std::string_view OBJECT_TYPE = "gdpr_consent_record";
    static constexpr std::string_view CONSENTED = "consented";
    static constexpr std::string_view REFUSED = "refused";

    // One answer. Its three keys are uploadable: its upload table holds exactly them.
    class Element : public Server::ServerObjectBase
    {
    public:
        std::string consentID;        // the consent text version
        std::string status;           // CONSENTED or REFUSED (the back end may answer "admin_revoked")
        std::int64_t deviceTime = 0;  // epoch milliseconds of the answer

    protected:
        void AddMappings() override;
    };

    std::vector<std::shared_ptr<Element>> consents;

protected:
    void AddMappings() override;
};

}
