#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "backend/Cache/ResponseObjectHandler.h"
#include "backend/Cache/ServerCache.h"
#include "backend/JSON.h"
#include "backend/Queue/ServerResponse.h"
#include "backend/ServerObjects/ServerObjectFactory.h"
#include "platform/engine/Application.h"
#include "records/Players/Player.h"

// The back-end answer as the queue reads it: the outer document (the HTTP body), the inner document
// it carries as text, and, for a success, the parsed response over the "resources" table with its
// records stored in a cache. An input starting with "I" is taken as an inner document directly, so
// that the fuzzer need not learn to escape JSON inside a JSON text. Nothing may crash, hang or leak.
namespace {

std::unique_ptr<Platform::Application> g_app;

void HandleInner(const Dynamic& inner)
{
    const QVServer::Server::InnerDocument document = QVServer::Server::ReadInnerDocument(inner);
    if (document.kind != QVServer::Server::InnerDocument::Kind::Success) {
        return;
    }
    QVServer::Server::ServerCache cache(nullptr);
    auto handler = std::make_shared<QVServer::Server::ResponseObjectHandler>(*inner["resources"].AsTable(), &cache);
    for (int i = 0; i < handler->GetNumHits(); ++i) {
        if (std::shared_ptr<QVServer::Server::ServerObjectDocument> hit = handler->GetHitFromIndex(i)) {
            hit->GenerateHashTable(false);
        }
    }
    handler->GenerateHashTable();
}

}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    Platform::ApplicationConfig config;
    const std::filesystem::path root = std::filesystem::temp_directory_path() / "qv-fuzz-response";
    config.dataDir = root / "data";
    config.cacheDir = root / "cache";
    config.epochMillisecondsClock = [] { return int64_t{1700000000000}; };
    config.randomSeed = 1;
    g_app = std::make_unique<Platform::Application>(std::move(config));
    QVServer::Server::ServerObjectFactory::RegisterType<QVServer::Requests::Player>("player");
    QVServer::Server::RegisterFrameworkServerObjects();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (!text.empty() && text.front() == 'I') {
        HandleInner(QVServer::JSON::JsonDecode(text.substr(1)));
        return 0;
    }
    const QVServer::Server::OuterDocument outer = QVServer::Server::ReadOuterDocument(QVServer::JSON::JsonDecode(text));
    if (outer.kind == QVServer::Server::OuterDocument::Kind::Response) {
        HandleInner(QVServer::JSON::JsonDecode(outer.responseText));
    }
    return 0;
}
