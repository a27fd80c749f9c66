/*
 * Loads two name lists from a JSON asset and deals names from them in sequence; chance enters only
 * through a shuffle. Public calls reach their data through CurrentState, which asks the current
 * application for its State service, and the two name getters pass their list to NextName. Since
 * NextName advances one index for both lists, a read from either moves the other's next name.
 */
#include "vehicle/Utils/RandomAINameManager.h"

#include <optional>
#include <string_view>

#include "backend/Dynamic.h"
#include "backend/JSON.h"
#include "core/Utils/ListExtensions.h"
#include "platform/engine/Application.h"
#include "platform/engine/Resources.h"

namespace
{

std::vector<std::string> ReadNames(const Dynamic::Table& table, std::string_view key)
{
    std::vector<std::string> names;
    const Dynamic* list = table.Find(key);
    if (list == nullptr || !list->IsList())
    {
        return names;
    }
    // Entries that are not strings are dropped, so later names move up and an index here can
    // differ from the one in the asset.
    for (const Dynamic& entry : *list->AsList())
    {
        if (entry.IsString())
        {
            names.emplace_back(entry.AsString());
        }
    }
    return names;
}

RandomAINameManager::State* CurrentState()
{
    Platform::Application* app = Platform::Application::Current();
    return app == nullptr ? nullptr : &app->Service<RandomAINameManager::State>();
}

std::string NextName(const std::vector<std::string>& list)
{
    RandomAINameManager::State* state = CurrentState();
    // The empty check also keeps the modulo below from dividing by zero; the index stays
    // unchanged.
    if (state == nullptr || list.empty())
    {
        return {};
    }
    const std::int32_t count = static_cast<std::int32_t>(list.size());
    // A longer list may have left the index out of range for this one: with index 5 and 3 names,
    // entry 0 is returned and the index becomes 1.
    if (state->currentIndex >= count || state->currentIndex < 0)
    {
        state->currentIndex = 0;
    }
    std::string name = list[static_cast<std::size_t>(state->currentIndex)];
    state->currentIndex = (state->currentIndex + 1) % count;
    return name;
}

// The list getters return references, so their fallback must outlive the call.
const std::vector<std::string> NO_NAMES;

}

RandomAINameManager::State::State(Platform::Application&)
{
    const std::optional<std::string> text = Platform::Resources::LoadText(NAMES_ASSET);
    if (!text)
    {
        return;
    }
    bool success = false;
    const Dynamic document = QVServer::JSON::JsonDecode(*text, success);
    if (!success || !document.IsTable())
    {
        return;
    }
    nameList = ReadNames(*document.AsTable(), "names");
    nameListRestricted = ReadNames(*document.AsTable(), "namesRestricted");
}

void RandomAINameManager::ShuffleList(std::int64_t newSeed)
{
    State* state = CurrentState();
    if (state == nullptr)
    {
        return;
    }
    // Zero or a negative seed leaves the generator in its present state.
    if (newSeed > 0)
    {
        Platform::Application::Current()->Random().seed(static_cast<std::uint64_t>(newSeed));
    }
    QVCore::Utils::ListExtensions::Shuffle(state->nameList);
    QVCore::Utils::ListExtensions::Shuffle(state->nameListRestricted);
}

std::string RandomAINameManager::GetRandomName()
{
    State* state = CurrentState();
    return state == nullptr ? std::string() : NextName(state->nameList);
}

std::string RandomAINameManager::GetRandomNameRestricted()
{
    State* state = CurrentState();
    return state == nullptr ? std::string() : NextName(state->nameListRestricted);
}

const std::vector<std::string>& RandomAINameManager::NameList()
{
    const State* state = CurrentState();
    return state == nullptr ? NO_NAMES : state->nameList;
}

const std::vector<std::string>& RandomAINameManager::NameListRestricted()
{
    const State* state = CurrentState();
    return state == nullptr ? NO_NAMES : state->nameListRestricted;
}

std::int32_t RandomAINameManager::CurrentIndex()
{
    const State* state = CurrentState();
    return state == nullptr ? 0 : state->currentIndex;
}
