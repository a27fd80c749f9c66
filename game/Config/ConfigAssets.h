#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "backend/Dynamic.h"
#include "platform/engine/Application.h"
#include "platform/engine/Resources.h"

// The tuning assets' shared plumbing: where they live, how their JSON files become data assets and
// where each type keeps its one instance.
namespace ConfigAssets
{

inline constexpr std::string_view FOLDER = "Config";

// Registers, once per application, every JSON file under "Config" whose "assetType" is
// "GameplayConfig" or "AssetsConfig" as a data asset of that type under its resource path. Files of
// another or no type are left alone; a file that does not parse registers a factory giving null.
void RegisterFolder();

// The JSON object of a tuning file, kept alive by `holder`; null when the text is not one.
const Dynamic::Table* DecodeObject(std::string_view text, Dynamic& holder);

// The kept instance of a tuning type. It belongs to the application (one per run of the game), so
// that a fresh application, a test case or a host run, loads the assets of its own resource root.
template<class T>
struct Slot
{
    explicit Slot(Platform::Application&) {}
    std::shared_ptr<T> instance;

    // Null without a current application.
    static Slot* Current()
    {
        Platform::Application* app = Platform::Application::Current();
        return app != nullptr ? &app->Service<Slot>() : nullptr;
    }
};

// Keeps the first asset of type T under "Config" in path order, or none.
template<class T>
std::shared_ptr<T> LoadFirst()
{
    Slot<T>* slot = Slot<T>::Current();
    if (slot == nullptr)
    {
        return nullptr;
    }
    RegisterFolder();
    const std::vector<std::shared_ptr<T>> all = Platform::Resources::LoadAllAssets<T>(std::string(FOLDER));
    slot->instance = all.empty() ? nullptr : all.front();
    return slot->instance;
}

// The kept instance, loaded first when absent.
template<class T>
std::shared_ptr<T> KeptOrLoad()
{
    const Slot<T>* slot = Slot<T>::Current();
    return slot != nullptr && slot->instance ? slot->instance : LoadFirst<T>();
}

template<class T>
void Keep(std::shared_ptr<T> instance)
{
    if (Slot<T>* slot = Slot<T>::Current())
    {
        slot->instance = std::move(instance);
    }
}

}
