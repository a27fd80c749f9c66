#pragma once

#include <memory>
#include <string>

#include "backend/Player/BaseServer.h"

namespace QVServer::Server
{
class ResponseObjectHandler;
}

namespace QVServer::Requests
{

// The per-domain server of the in-house promotion query. Made with std::make_shared: its callbacks
// hold it weakly, so once it is gone its answers are dropped. Main thread only.
class XPromoServer : public Server::BaseServer, public std::enable_shared_from_this<XPromoServer>
{
public:
    class IDelegate
    {
    public:
        virtual ~IDelegate() = default;
        virtual void GetXPromoFromServerSuccess(const std::shared_ptr<Server::ResponseObjectHandler>& handler) = 0;
        virtual void GetXPromoCacheFromServer(const std::shared_ptr<Server::ResponseObjectHandler>& handler) = 0;
        // An error answer; its table is dropped.
        virtual void GetXPromoFromServerFail() = 0;
    };

    // `delegate` may be null; it must outlive the server.
    explicit XPromoServer(IDelegate* delegate);

    // Sends the query for that framework version, with no request group and cache time-out 0.
    void GetXPromo(const std::string& version);

    IDelegate* Delegate() const { return m_delegate; }

private:
    IDelegate* m_delegate;
};

}
