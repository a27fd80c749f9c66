/*
 * Parses JSON text into preset objects and publishes each one as a shared asset. `FromJson` reads
 * the three lists in order of dependency, because surfaces look up friction presets by name and
 * ground maps look up surfaces. `Register` loads the text and hands the results to the resource
 * system, and a flag held as a service of the current application limits this to one attempt.
 * `FallbackFrictionPreset` goes through the same registration and then loads by the name stored in
 * that flag. The small readers at the top turn an absent or mistyped field into an empty string, a
 * null or a default, so one bad field does not fail the rest of the parse.
 */
#include "vehicle/Truck/VehiclePresets.h"

#include <cmath>

#include "backend/Dynamic.h"
#include "backend/JSON.h"
#include "platform/engine/Application.h"
#include "platform/engine/Resources.h"

namespace
{

// Once per application: a fresh application (a test case, a host run) registers from its own root.
struct RegisteredFlag
{
    explicit RegisteredFlag(Platform::Application&) {}
    bool registered = false;
    std::string fallbackName;
};

// An absent key and a value of another type both read as empty, so callers have one case to test.
// The returned copy does not depend on the table.
std::string TextOf(const Dynamic::Table& table, std::string_view key)
{
    const Dynamic* value = table.Find(key);
    return value != nullptr && value->IsString() ? std::string(value->AsString()) : std::string();
}

// Infinity and NaN count as missing, so the caller's default stands and no such number reaches a
// preset.
float FiniteOf(const Dynamic::Table& table, std::string_view key, float fallback)
{
    const Dynamic* value = table.Find(key);
    if (value == nullptr || !value->IsNumber())
    {
        return fallback;
    }
    const float number = value->AsFloat(fallback);
    return std::isfinite(number) ? number : fallback;
}

// The list is borrowed from the decoded document and is valid only while that document lives.
const Dynamic::List* ListOf(const Dynamic::Table& table, std::string_view key)
{
    const Dynamic* value = table.Find(key);
    return value != nullptr ? value->AsList() : nullptr;
}

// Null when nothing matches. An absent reference arrives here as an empty name and finds nothing,
// because the readers below skip nameless entries.
template<class T>
std::shared_ptr<T> FindNamed(const std::vector<std::shared_ptr<T>>& list, const std::string& name)
{
    for (const std::shared_ptr<T>& entry : list)
    {
        if (entry->name == name)
        {
            return entry;
        }
    }
    return nullptr;
}

// A later entry of the same name replaces the earlier one in place, so references stay unique.
template<class T>
void AddOrReplace(std::vector<std::shared_ptr<T>>& list, std::shared_ptr<T> entry)
{
    for (std::shared_ptr<T>& existing : list)
    {
        if (existing->name == entry->name)
        {
            // Swaps the pointer, not the old object's contents. No other preset refers to the old
            // one yet, since a list is complete before the next list looks up names in it.
            existing = std::move(entry);
            return;
        }
    }
    list.push_back(std::move(entry));
}

// All or nothing: if one of the four values is not a finite number, the whole fallback is
// returned, never a mix of read and default coefficients.
glm::vec4 CoefficientsOf(const Dynamic::Table& table, glm::vec4 fallback)
{
    const Dynamic::List* list = ListOf(table, "coefficients");
    if (list == nullptr || list->size() != 4)
    {
        return fallback;
    }
    glm::vec4 result{0.0f};
    for (int i = 0; i < 4; ++i)
    {
        const Dynamic& value = (*list)[static_cast<std::size_t>(i)];
        // NaN stands in for a value that is not a number, so the single finite test below rejects
        // both cases.
        const float number = value.IsNumber() ? value.AsFloat() : NAN;
        if (!std::isfinite(number))
        {
            return fallback;
        }
        result[i] = number;
    }
    return result;
}

void ReadFriction(const Dynamic::List& list, VehiclePresets& presets)
{
    for (const Dynamic& item : list)
    {
        const Dynamic::Table* table = item.AsTable();
        if (table == nullptr || TextOf(*table, "name").empty())
        {
            continue;
        }
        auto preset = std::make_shared<Platform::FrictionPreset>();
        preset->name = TextOf(*table, "name");
        // The new preset's own defaults serve as the fallback, so an entry that replaces an
        // earlier one inherits nothing from it.
        preset->coefficients = CoefficientsOf(*table, preset->coefficients);
        AddOrReplace(presets.frictionPresets, std::move(preset));
    }
}

void ReadSurfaces(const Dynamic::List& list, VehiclePresets& presets)
{
    for (const Dynamic& item : list)
    {
        const Dynamic::Table* table = item.AsTable();
        if (table == nullptr || TextOf(*table, "name").empty())
        {
            continue;
        }
        auto preset = std::make_shared<Platform::SurfacePreset>();
        preset->name = TextOf(*table, "name");
        // Searches the friction presets read so far, which is why `FromJson` has to finish that
        // list first.
        preset->frictionPreset = FindNamed(presets.frictionPresets, TextOf(*table, "frictionPreset"));
        preset->rollingResistance = FiniteOf(*table, "rollingResistance", preset->rollingResistance);
        AddOrReplace(presets.surfacePresets, std::move(preset));
    }
}

Platform::SurfaceMap ReadMap(const Dynamic::Table& table, const VehiclePresets& presets)
{
    Platform::SurfaceMap map;
    map.name = TextOf(table, "name");
    map.surfacePreset = FindNamed(presets.surfacePresets, TextOf(table, "surfacePreset"));
    if (const Dynamic::List* layers = ListOf(table, "terrainTextures"))
    {
        for (const Dynamic& layer : *layers)
        {
            // Layers that are not integers are dropped and the rest keep their order, so [0, "a",
            // 2] becomes [0, 2].
            if (layer.IsInteger())
            {
                map.terrainTextures.push_back(static_cast<int32_t>(layer.AsInt64()));
            }
        }
    }
    return map;
}

void ReadGroundDetection(const Dynamic::List& list, VehiclePresets& presets)
{
    for (const Dynamic& item : list)
    {
        const Dynamic::Table* table = item.AsTable();
        if (table == nullptr || TextOf(*table, "resourcePath").empty())
        {
            continue;
        }
        auto preset = std::make_shared<Platform::GroundDetectionPreset>();
        preset->name = TextOf(*table, "name");
        if (const Dynamic::List* maps = ListOf(*table, "surfaceMaps"))
        {
            for (const Dynamic& map : *maps)
            {
                if (const Dynamic::Table* mapTable = map.AsTable())
                {
                    // A map that names no known surface is still added, with a null surface
                    // preset; only items that are not objects are left out.
                    preset->surfaceMaps.push_back(ReadMap(*mapTable, presets));
                }
            }
        }
        const Dynamic* fallback = table->Find("fallbackSurfaceMap");
        // The 32-bit test comes before the cast, so no larger number is cut down to a wrong index;
        // a missing or unfit value gives 0.
        preset->fallbackSurfaceMap =
            fallback != nullptr && fallback->IsInt32() ? static_cast<int32_t>(fallback->AsInt64()) : 0;
        std::string path = TextOf(*table, "resourcePath");
        bool replaced = false;
        // Entries are matched by path and not by name, because the path is the key they are
        // registered under. Two presets may therefore share a name.
        for (VehiclePresets::GroundDetectionEntry& entry : presets.groundDetectionPresets)
        {
            if (entry.resourcePath == path)
            {
                entry.preset = preset;
                replaced = true;
            }
        }
        if (!replaced)
        {
            presets.groundDetectionPresets.push_back({std::move(path), std::move(preset)});
        }
    }
}

template<class T>
void RegisterShared(const std::string& path, std::shared_ptr<T> asset)
{
    // The callback owns a reference, so the preset outlives the `VehiclePresets` it came from, and
    // each call hands out the same object.
    Platform::Resources::RegisterAsset<T>(path, [asset = std::move(asset)]() { return asset; });
}

}

std::optional<VehiclePresets> VehiclePresets::FromJson(std::string_view text)
{
    bool success = false;
    // `table` and the lists taken from it point into `holder`, so it has to stay alive until the
    // presets are built. They copy what they need.
    const Dynamic holder = QVServer::JSON::JsonDecode(text, success);
    const Dynamic::Table* table = success ? holder.AsTable() : nullptr;
    if (table == nullptr)
    {
        return std::nullopt;
    }
    VehiclePresets presets;
    if (const Dynamic::List* list = ListOf(*table, "frictionPresets"))
    {
        ReadFriction(*list, presets);
    }
    if (const Dynamic::List* list = ListOf(*table, "surfacePresets"))
    {
        ReadSurfaces(*list, presets);
    }
    if (const Dynamic::List* list = ListOf(*table, "groundDetectionPresets"))
    {
        ReadGroundDetection(*list, presets);
    }
    // Looked up once the friction list is complete, so a name that occurs twice gives the later
    // entry.
    presets.fallbackFrictionPreset = FindNamed(presets.frictionPresets, TextOf(*table, "fallbackFrictionPreset"));
    return presets;
}

void VehiclePresets::Register()
{
    Platform::Application* app = Platform::Application::Current();
    if (app == nullptr)
    {
        return;
    }
    RegisteredFlag& flag = app->Service<RegisteredFlag>();
    if (flag.registered)
    {
        return;
    }
    // Set before the file is read, so a missing or malformed file is not tried again on each later
    // call.
    flag.registered = true;
    const std::optional<std::string> text = Platform::Resources::LoadText(ASSET_PATH);
    const std::optional<VehiclePresets> presets = text ? FromJson(*text) : std::nullopt;
    if (!presets)
    {
        return;
    }
    for (const auto& preset : presets->frictionPresets)
    {
        RegisterShared(FRICTION_FOLDER + preset->name, preset);
    }
    for (const auto& preset : presets->surfacePresets)
    {
        RegisterShared(SURFACE_FOLDER + preset->name, preset);
    }
    for (const GroundDetectionEntry& entry : presets->groundDetectionPresets)
    {
        RegisterShared(entry.resourcePath, entry.preset);
    }
    if (presets->fallbackFrictionPreset)
    {
        // The name is kept and not the pointer, so the fallback is fetched through its registered
        // path like the other friction presets.
        flag.fallbackName = presets->fallbackFrictionPreset->name;
    }
}

std::shared_ptr<const Platform::FrictionPreset> VehiclePresets::FallbackFrictionPreset()
{
    // Registering here frees callers from any order of calls; after the first time it costs only
    // the flag test.
    Register();
    Platform::Application* app = Platform::Application::Current();
    const RegisteredFlag* flag = app != nullptr ? app->FindService<RegisteredFlag>() : nullptr;
    // The name stays empty when the file is missing, does not parse or names no known fallback.
    if (flag == nullptr || flag->fallbackName.empty())
    {
        return nullptr;
    }
    return Platform::Resources::LoadAsset<Platform::FrictionPreset>(FRICTION_FOLDER + flag->fallbackName);
}
