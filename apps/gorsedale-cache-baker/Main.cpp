// gorsedale-cache-baker JSON_FORM OUTPUT
//
// Turns the JSON form of the shipped back-end cache ("cached_objects", "cached_requests") into the
// baked cache asset, in exactly the encoding the client reads its cache file with. Runs at build
// time; a source that does not decode fails the build rather than shipping an empty cache.

#include <cstdio>
#include <span>
#include <string>

#include "backend/Cache/ServerCache.h"
#include "backend/JSON.h"
#include "backend/ServerObjects/ServerObjectFactory.h"
#include "platform/storage/FileSystem.h"

int main(int argc, char** argv)
{
    if (argc != 3)
    {
        std::fprintf(stderr, "usage: gorsedale-cache-baker JSON_FORM OUTPUT\n");
        return 2;
    }
    const std::optional<std::string> text = Platform::FileSystem::ReadAllText(argv[1]);
    if (!text)
    {
        std::fprintf(stderr, "gorsedale-cache-baker: cannot read %s\n", argv[1]);
        return 1;
    }
    if (!QVServer::JSON::JsonDecode(*text).IsTable())
    {
        std::fprintf(stderr, "gorsedale-cache-baker: %s is not a JSON table\n", argv[1]);
        return 1;
    }
    QVServer::Server::RegisterFrameworkServerObjects();
    QVServer::Server::ServerCache cache;
    cache.LoadCacheJSONText(*text);
    const std::string baked = cache.EncodeForFile();
    if (baked.empty())
    {
        std::fprintf(stderr, "gorsedale-cache-baker: encoding failed\n");
        return 1;
    }
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(baked.data());
    if (!Platform::FileSystem::WriteAllBytes(argv[2], std::span(bytes, baked.size())).Ok())
    {
        std::fprintf(stderr, "gorsedale-cache-baker: cannot write %s\n", argv[2]);
        return 1;
    }
    std::printf("gorsedale-cache-baker: %zu records, %zu responses -> %s\n", cache.GetObjectCount(),
                cache.GetRequestCount(), argv[2]);
    return 0;
}
