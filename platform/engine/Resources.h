#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace Platform {

class SceneObject;

// Builds a template's objects under `root`, which the engine has made (named after the last part
// of the resource path) before the call. Objects come alive after the builder returns.
using TemplateBuilder = std::function<void(SceneObject& root)>;

// The app's own store of resources, for the current application (static accessors forward to
// `Application::Current()`). Resource paths are relative, "/"-separated and case-sensitive
// ("Configs/Localisation/Localisation_en"); a path that is absolute or climbs out with ".." is
// absent. Main thread only, except the two file loads, which may run on any thread.
class Resources {
public:
    // A text asset under `ApplicationConfig::assetsDir`: the path as given, then with ".json",
    // ".txt" and ".bytes" appended. Absent (not an error) when no such file exists.
    static std::optional<std::string> LoadText(const std::string& resourcePath);
    static std::optional<std::vector<uint8_t>> LoadBytes(const std::string& resourcePath);
    static bool Exists(const std::string& resourcePath);
    // The resource paths of the files under `folder` and its subfolders, in path order (plain byte
    // order of the paths). Paths drop the ".json", ".txt" and ".bytes" that `LoadText` would append;
    // names starting with "." are skipped. With an `extension` (".json"), only files ending with it.
    // An empty folder lists the whole store; an absent or unsafe one lists nothing.
    static std::vector<std::string> List(const std::string& folder, std::string_view extension = {});

    // Templates: builders registered by resource path (a later registration replaces the builder).
    static void RegisterTemplate(std::string resourcePath, TemplateBuilder builder);
    static bool HasTemplate(const std::string& resourcePath);
    // Builds a new instance as the last child of `parent` (at the root of the active scene when
    // null), keeping the builder's local pose under the parent. Null when no such template exists.
    static SceneObject* Instantiate(const std::string& resourcePath, SceneObject* parent = nullptr);
    // As above, placed at a world position and rotation.
    static SceneObject* Instantiate(const std::string& resourcePath, const glm::vec3& position,
                                    const glm::quat& rotation, SceneObject* parent = nullptr);

    // Data assets: shared objects made once per application by a registered factory, then cached.
    template<class T>
    static void RegisterAsset(std::string resourcePath, std::function<std::shared_ptr<T>()> factory)
    {
        RegisterAssetFactory(std::move(resourcePath), typeid(T),
                             [factory = std::move(factory)]() -> std::shared_ptr<void> { return factory(); });
    }
    // The cached or newly made asset; null when none is registered under the path, its factory
    // gives null, or it was registered as another type.
    template<class T>
    static std::shared_ptr<T> LoadAsset(const std::string& resourcePath)
    {
        return std::static_pointer_cast<T>(LoadAssetErased(resourcePath, typeid(T)));
    }
    // Every data asset of type T registered under `folder` or its subfolders, in path order; the
    // ones that cannot be made (null factory result) are left out.
    template<class T>
    static std::vector<std::shared_ptr<T>> LoadAllAssets(const std::string& folder)
    {
        std::vector<std::shared_ptr<T>> loaded;
        for (const std::string& path : AssetPaths(folder, typeid(T))) {
            if (std::shared_ptr<void> asset = LoadAssetErased(path, typeid(T))) {
                loaded.push_back(std::static_pointer_cast<T>(std::move(asset)));
            }
        }
        return loaded;
    }
    // Drops cached data assets that nothing outside the cache holds (a later load makes them again).
    static void UnloadUnusedAssets();

private:
    static SceneObject* Build(const std::string& resourcePath, SceneObject* parent, const glm::vec3* position,
                              const glm::quat* rotation);
    static void RegisterAssetFactory(std::string resourcePath, std::type_index type,
                                     std::function<std::shared_ptr<void>()> factory);
    static std::shared_ptr<void> LoadAssetErased(const std::string& resourcePath, std::type_index type);
    static std::vector<std::string> AssetPaths(const std::string& folder, std::type_index type);
};

}
