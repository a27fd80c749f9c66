/*
 * Fills the argument table shared by list requests and builds each server's request group id from
 * a process-wide counter.
 */
#include "backend/Player/BaseServer.h"

namespace QVServer::Server {

void BaseOptions::UpdateArgs(Dynamic::Table& args) const
{
    args.Set("limit", Dynamic(limit));
    if (sortBy) {
        args.Set("sort_by", Dynamic(*sortBy));
    }
    if (hitsSize >= 0) {
        args.Set("hits_size", Dynamic(hitsSize));
    }
    if (orderSize >= 0) {
        args.Set("order_size", Dynamic(orderSize));
    }
    if (queryText) {
        args.Set("query_text", Dynamic(*queryText));
    }
    if (filterBy) {
        args.Set("filter_by", Dynamic(*filterBy));
    }
}

BaseServer::BaseServer(std::string_view className)
    : m_requestGroupId(std::string(className) + std::to_string(s_instanceId))
{
    // Raised after the id is built, so the first server's id ends in 0.
    ++s_instanceId;
}

}
