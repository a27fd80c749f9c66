#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "backend/Cache/ResponseObjectHandler.h"
#include "backend/Dynamic.h"
#include "backend/Player/BaseServer.h"
#include "records/Levels/Level.h"
#include "records/Levels/LevelRequest.h"

namespace GameRequests
{

// The per-domain server of the level order. `TLevel` is the game's level class (the one registered
// under "gorsedale_level"); the framework cannot name it, so the game instantiates the server with
// it. Hits of any other class are not levels to this server. Keeps no state and does not retry;
// answers that arrive after the server is gone are dropped. Must be held by a shared_ptr. Main
// thread only.
template<class TLevel>
class LevelServer : public QVServer::Server::BaseServer, public std::enable_shared_from_this<LevelServer<TLevel>>
{
    static_assert(std::is_base_of_v<Level, TLevel>, "the game's level class derives from Level");

public:
    // Milliseconds for which a cached level order answers without a request.
    static constexpr int32_t CACHE_TIME_OUT = 5000;

    class IDelegate
    {
    public:
        virtual ~IDelegate() = default;
        // The game's level records in the back end's order.
        virtual void GetLevelsSuccess(std::vector<std::shared_ptr<TLevel>> levels) = 0;
        // The back-end client's error table ("code", "status"), unchanged.
        virtual void GetLevelsFail(const Dynamic::Table& error) = 0;
    };

    // `delegate` may be null; it must outlive the server.
    explicit LevelServer(IDelegate* delegate) : BaseServer("GameRequests.LevelServer"), m_delegate(delegate) {}

    // Asks for the levels with cache time-out 5000 ms. A cached answer older than that reaches the
    // delegate first, then the network answer; a younger one answers alone and nothing is sent.
    void GetLevels()
    {
        QVServer::Server::BaseOptions options;
        options.cacheTimeOut = CACHE_TIME_OUT;
        options.requestGroupId = m_requestGroupId;
        QVServer::Server::CacheSearchCriteria hits = QVServer::Server::CacheSearchCriteria::Of<Level>();
        hits.includeInServerResponse = false;
        const std::weak_ptr<LevelServer> self = this->weak_from_this();
        const auto answered = [self](std::shared_ptr<QVServer::Server::ResponseObjectHandler> handler) {
            if (std::shared_ptr<LevelServer> live = self.lock())
            {
                live->GetLevelsSuccessCallback(handler);
            }
        };
        LevelRequest::GetLevels(
            options, hits, std::vector{QVServer::Server::CacheSearchCriteria::Of<LevelOrder>()},
            [self](const Dynamic::Table& error) {
                if (std::shared_ptr<LevelServer> live = self.lock())
                {
                    live->GetLevelsFailed(error);
                }
            },
            answered, answered);
    }

    // The ordering record's ids, in order, looked up as hits of the game's class; ids without such a
    // hit are skipped. An answer without an ordering record reaches the delegate not at all: the
    // game keeps its local levels rather than losing them all to a broken answer. An ordering
    // record without ids hands an empty list.
    void GetLevelsSuccessCallback(const std::shared_ptr<QVServer::Server::ResponseObjectHandler>& handler)
    {
        if (m_delegate == nullptr || !handler || !handler->template GetHelperObject<LevelOrder>())
        {
            return;
        }
        m_delegate->GetLevelsSuccess(OrderedLevels(handler.get()));
    }

    void GetLevelsFailed(const Dynamic::Table& error)
    {
        if (m_delegate != nullptr)
        {
            m_delegate->GetLevelsFail(error);
        }
    }

    static std::vector<std::shared_ptr<TLevel>> OrderedLevels(const QVServer::Server::ResponseObjectHandler* handler)
    {
        std::vector<std::shared_ptr<TLevel>> levels;
        if (handler == nullptr)
        {
            return levels;
        }
        const std::shared_ptr<LevelOrder> order = handler->template GetHelperObject<LevelOrder>();
        if (!order)
        {
            return levels;
        }
        for (const std::string& id : order->orderedLevelIDs)
        {
            if (std::shared_ptr<TLevel> level = handler->template GetHit<TLevel>(id))
            {
                levels.push_back(std::move(level));
            }
        }
        return levels;
    }

private:
    IDelegate* m_delegate;
};

}
