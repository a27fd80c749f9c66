#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/Cache/ServerCache.h"
#include "backend/Queue/QueueItem.h"

namespace TestRecords {

// The cache's owner as the tests need it: a settable clock offset and queue, and a record of the
// requests that the cache file restored.
class FakeCacheOwner : public QVServer::Server::IServerCacheOwner {
public:
    std::int64_t GetUTCOffset() const override { return offset; }
    std::vector<std::shared_ptr<QVServer::Server::QueueItem>> GetQueueItemsForCacheFile() const override
    {
        return queue;
    }
    void QueueRestoredRequest(std::shared_ptr<QVServer::Server::Request> request,
                              QVServer::Server::QueueCallbacks::ErrorCallback onError,
                              QVServer::Server::QueueCallbacks::FinishedCallback onFinished) override
    {
        restored.push_back(std::move(request));
        callbacksGiven.push_back(onError != nullptr && onFinished != nullptr);
    }
    std::string GetStoredPlayerId() const override { return playerId; }
    std::optional<std::string> GetStreamAddress() const override { return streamAddress; }

    std::int64_t offset = 0;
    std::vector<std::shared_ptr<QVServer::Server::QueueItem>> queue;
    std::vector<std::shared_ptr<QVServer::Server::Request>> restored;
    std::vector<bool> callbacksGiven;
    std::string playerId = "player-1";
    std::optional<std::string> streamAddress;
};

}
