#pragma once

#include <cstdint>
#include <memory>

#include "backend/Player/BaseServer.h"

namespace QVServer::Server
{
class ResponseObjectHandler;
}

namespace QVServer::Requests
{

// The per-domain server of the cross-promotion campaigns: sends the campaign request and tells its
// delegate how it ended. Made with std::make_shared: its callbacks hold it weakly, so once it is
// gone its answers are dropped. Main thread only.
class CrossPromotionServer : public Server::BaseServer, public std::enable_shared_from_this<CrossPromotionServer>
{
public:
    class IDelegate
    {
    public:
        virtual ~IDelegate() = default;
        // An answer of the back end, or a cached answer young enough for the cache time-out.
        virtual void GetCrossPromotionSuccess(const std::shared_ptr<Server::ResponseObjectHandler>& handler) = 0;
        // An older cached answer, handed over before the request is queued.
        virtual void GetCrossPromotionCache(const std::shared_ptr<Server::ResponseObjectHandler>& handler) = 0;
        // An error answer; its table is dropped.
        virtual void GetCrossPromotionFailed() = 0;
    };

    // `delegate` may be null; it must outlive the server (the cross-promotion manager owns it).
    explicit CrossPromotionServer(IDelegate* delegate);

    // Sends the campaign request with that cache time-out (ms) and the default options otherwise
    // (no request group).
    void GetCrossPromotion(std::int32_t cacheTimeout);

    IDelegate* Delegate() const { return m_delegate; }

private:
    IDelegate* m_delegate;
};

}
