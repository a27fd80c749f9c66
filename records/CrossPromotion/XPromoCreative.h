#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "backend/ServerObjects/ServerObjectDocument.h"

namespace QVServer::Requests
{

// The media of one in-house promotion (object type "xpromo_creative"): its stages, each with a
// media address and named timers. No constructor sets a value. Main thread only.
class XPromoCreative : public Server::ServerObjectDocument
{
public:
    static constexpr std::string_view OBJECT_TYPE = "xpromo_creative";

    // Nested; not an object type of its own.
    class Timer : public Server::ServerObjectDocument
    {
    public:
        std::string key;  // "close", "skip", "duration"
        std::int32_t value = 0;

    protected:
        void AddMappings() override;
    };

    // Nested; not an object type of its own.
    class Stage : public Server::ServerObjectDocument
    {
    public:
        std::string url;
        std::string assetType;
        std::vector<std::shared_ptr<Timer>> timers;

    protected:
        void AddMappings() override;
    };

    std::string name;
    std::string adType;
    std::string targetGameID;
    std::string orientation;
    std::vector<std::shared_ptr<Stage>> stages;

protected:
    void AddMappings() override;
};

}
