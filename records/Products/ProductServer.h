#pragma once

#include <cstdint>
#include <memory>

#include "backend/Player/BaseServer.h"
#include "records/Products/Product.h"

namespace QVServer::Server
{
class ResponseObjectHandler;
}

namespace QVServer::Requests
{

// The per-domain server of the product catalogue; the market's product manager owns one. Keeps no
// state and does not retry; errors reach the delegate without their table. Answers that arrive
// after the server is gone are dropped. Must be held by a shared_ptr. Main thread only.
class ProductServer : public Server::BaseServer, public std::enable_shared_from_this<ProductServer>
{
public:
    class IDelegate
    {
    public:
        virtual ~IDelegate() = default;
        virtual void GetProductsCacheSuccess(const std::shared_ptr<Server::ResponseObjectHandler>& handler) = 0;
        virtual void GetProductsSuccess(const std::shared_ptr<Server::ResponseObjectHandler>& handler) = 0;
        virtual void GetProductsFail() = 0;
    };

    // `delegate` may be null; it must outlive the server.
    explicit ProductServer(IDelegate* delegate);

    // Product hits with ProductCategory helpers; `cacheTime` in milliseconds.
    void GetProducts(int32_t cacheTime);

    IDelegate* Delegate() const { return m_delegate; }

private:
    IDelegate* m_delegate;
};

}
