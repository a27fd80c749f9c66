#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Platform {

class Application;

// The named sorting layers of the application, in draw order: a layer's value is its place in the
// list (later layers draw over earlier ones); its id never changes. "Default" (id 0) is always
// there. Made through `Application::Service<SortingLayers>()`; the static forms ask the current
// application's and answer as the default layer (0) for unknown names and ids, "" for the name of an
// unknown id, and the same without an application. Main thread only.
class SortingLayers {
public:
    static constexpr int32_t DEFAULT_ID = 0;
    static constexpr const char* DEFAULT_NAME = "Default";

    struct Layer {
        int32_t id = 0;
        std::string name;
    };

    explicit SortingLayers(Application& app);

    // Appends a layer drawn over all others and returns its id; an existing name returns its id.
    // An empty name is refused (-1).
    int32_t Add(const std::string& name);
    // Inserts a new layer at that place of the draw order (clamped to the list), moving the later
    // ones up; an existing name is moved there instead. Returns its id, or -1 for an empty name.
    int32_t Insert(int32_t value, const std::string& name);

    // -1 when no layer has the name / id.
    int32_t IdOf(const std::string& name) const;
    int32_t ValueOf(int32_t id) const;
    // 0 when the id is unknown, as with the default layer.
    int32_t ValueOrZero(int32_t id) const;
    // "" when the id is unknown.
    std::string NameOf(int32_t id) const;
    const std::vector<Layer>& Layers() const { return m_layers; }

    static int32_t NameToId(const std::string& name);
    static std::string IdToName(int32_t id);
    static int32_t GetLayerValueFromId(int32_t id);
    static int32_t GetLayerValueFromName(const std::string& name);

private:
    std::vector<Layer> m_layers;
    int32_t m_nextId = 1;
};

}
