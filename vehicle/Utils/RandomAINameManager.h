#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Platform
{
class Application;
}

// Display names for computer-driven opponents, handed out in turn from two lists (the data asset
// NAMES_ASSET: "names", 255 entries, and "namesRestricted", 271). One read position is shared by
// both lists, so alternating calls walk a common position through them; a position past the end of
// the list being read starts again at 0. The state belongs to the current application (loaded on
// first use), so each application starts at position 0 with the lists in file order. Without an
// application or with an unreadable asset the lists are empty and names are "". Main thread only.
class RandomAINameManager
{
public:
    static constexpr const char* NAMES_ASSET = "Names/AINames";

    RandomAINameManager() = delete;

    // Seeds the application's random source with `newSeed` when it is above 0, then shuffles both
    // lists in place. The read position is kept.
    static void ShuffleList(std::int64_t newSeed);
    static std::string GetRandomName();
    static std::string GetRandomNameRestricted();

    static const std::vector<std::string>& NameList();
    static const std::vector<std::string>& NameListRestricted();
    static std::int32_t CurrentIndex();

    // The per-application state; public so the application can make it as a service.
    struct State
    {
        explicit State(Platform::Application& app);

        std::vector<std::string> nameList;
        std::vector<std::string> nameListRestricted;
        std::int32_t currentIndex = 0;
    };
};
