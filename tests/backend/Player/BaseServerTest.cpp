#include <string>

#include <gtest/gtest.h>

#include "backend/JSON.h"
#include "backend/Player/BaseServer.h"

namespace {

using QVServer::Server::BaseOptions;

Dynamic ArgsOf(const BaseOptions& options)
{
    Dynamic::Table args;
    options.UpdateArgs(args);
    return Dynamic(args);
}

TEST(BaseOptionsTest, WritesOnlyTheSetArgumentsInOrder)
{
    EXPECT_EQ(ArgsOf(BaseOptions()), QVServer::JSON::JsonDecode(R"({"limit":1000,"sort_by":"new"})"));

    BaseOptions zeroSizes;
    zeroSizes.hitsSize = 0;
    zeroSizes.orderSize = 3;
    EXPECT_EQ(ArgsOf(zeroSizes),
              QVServer::JSON::JsonDecode(R"({"limit":1000,"sort_by":"new","hits_size":0,"order_size":3})"));

    BaseOptions texts;
    texts.sortBy.reset();
    texts.queryText = "";  // an empty text counts as set
    texts.filterBy = "owned";
    EXPECT_EQ(ArgsOf(texts), QVServer::JSON::JsonDecode(R"({"limit":1000,"query_text":"","filter_by":"owned"})"));
}

class CountingServer : public QVServer::Server::BaseServer {
public:
    CountingServer() : BaseServer("QVServer.Requests.CountingServer") {}
};

TEST(BaseServerTest, EachInstanceGetsTheNextGroupNumber)
{
    const int32_t before = QVServer::Server::BaseServer::InstanceCount();
    CountingServer first;
    CountingServer second;
    EXPECT_EQ(first.GetRequestGroup(), "QVServer.Requests.CountingServer" + std::to_string(before));
    EXPECT_EQ(second.GetRequestGroup(), "QVServer.Requests.CountingServer" + std::to_string(before + 1));
}

}
