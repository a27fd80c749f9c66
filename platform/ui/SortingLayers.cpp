/*
 * Keeps one vector of layers whose order is the draw order, so a layer's value is its index and is
 * looked up afresh, while its id is stored with it. Ids come from a counter that only goes up. The
 * member lookups report a miss as -1 or an empty string; the static forms fetch the current
 * application's list and turn -1 into 0.
 */
#include "platform/ui/SortingLayers.h"

#include <algorithm>

#include "platform/engine/Application.h"

namespace Platform {

SortingLayers::SortingLayers(Application&) : m_layers{Layer{DEFAULT_ID, DEFAULT_NAME}} {}

int32_t SortingLayers::Add(const std::string& name)
{
    if (name.empty()) {
        return -1;
    }
    // The test is >= 0 because id 0 belongs to the default layer and counts as found.
    if (const int32_t existing = IdOf(name); existing >= 0) {
        return existing;
    }
    const int32_t id = m_nextId++;
    m_layers.push_back(Layer{id, name});
    return id;
}

int32_t SortingLayers::Insert(int32_t value, const std::string& name)
{
    if (name.empty()) {
        return -1;
    }
    Layer layer{-1, name};
    const auto found = std::find_if(m_layers.begin(), m_layers.end(), [&](const Layer& l) { return l.name == name; });
    if (found != m_layers.end()) {
        // Copied before the erase, which invalidates the iterator; the moved layer keeps its id.
        layer = *found;
        m_layers.erase(found);
    } else {
        layer.id = m_nextId++;
    }
    // Clamped after the erase, so the place counts in the list without the moved layer. With
    // Default, A, B, inserting A at 2 leaves Default, B (size 2), and A lands last.
    const int32_t place = std::clamp<int32_t>(value, 0, static_cast<int32_t>(m_layers.size()));
    m_layers.insert(m_layers.begin() + place, layer);
    return layer.id;
}

int32_t SortingLayers::IdOf(const std::string& name) const
{
    for (const Layer& layer : m_layers) {
        if (layer.name == name) {
            return layer.id;
        }
    }
    return -1;
}

int32_t SortingLayers::ValueOf(int32_t id) const
{
    for (std::size_t i = 0; i < m_layers.size(); ++i) {
        if (m_layers[i].id == id) {
            return static_cast<int32_t>(i);
        }
    }
    return -1;
}

int32_t SortingLayers::ValueOrZero(int32_t id) const
{
    return std::max(ValueOf(id), 0);
}

std::string SortingLayers::NameOf(int32_t id) const
{
    for (const Layer& layer : m_layers) {
        if (layer.id == id) {
            return layer.name;
        }
    }
    return {};
}

namespace {

SortingLayers* CurrentLayers()
{
    Application* app = Application::Current();
    return app != nullptr ? &app->Service<SortingLayers>() : nullptr;
}

}

int32_t SortingLayers::NameToId(const std::string& name)
{
    const SortingLayers* layers = CurrentLayers();
    return layers != nullptr ? std::max(layers->IdOf(name), 0) : 0;
}

std::string SortingLayers::IdToName(int32_t id)
{
    const SortingLayers* layers = CurrentLayers();
    return layers != nullptr ? layers->NameOf(id) : std::string();
}

int32_t SortingLayers::GetLayerValueFromId(int32_t id)
{
    const SortingLayers* layers = CurrentLayers();
    return layers != nullptr ? layers->ValueOrZero(id) : 0;
}

int32_t SortingLayers::GetLayerValueFromName(const std::string& name)
{
    const SortingLayers* layers = CurrentLayers();
    // An unknown name gives id -1, which no layer holds, so ValueOrZero ends at 0.
    return layers != nullptr ? layers->ValueOrZero(layers->IdOf(name)) : 0;
}

}
