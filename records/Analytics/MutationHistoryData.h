#pragma once

#include <cstdint>
#include <string_view>

#include "backend/ServerObjects/ServerObjectDocument.h"

namespace QVServer::Requests
{

// The back end's latest applied balance-journal index (object type "mutation_history_data"), the
// answer of the journal upload. No constructor sets a value. Main thread only.
class MutationHistoryData : public Server::ServerObjectDocument
{
public:
    static constexpr std::string_view OBJECT_TYPE = "mutation_history_data";

    std::int32_t currentMutationIndex = 0;

protected:
    void AddMappings() override;
};

}
