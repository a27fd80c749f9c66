#include "platform/engine/Resources.h"

#include <algorithm>
#include <exception>
#include <fstream>
#include <iterator>
#include <set>
#include <string_view>

#include "platform/engine/Application.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/detail/ResourceRegistry.h"

namespace Platform {

namespace {

// Resource paths come from data and code; one that could leave the assets folder is simply absent.
bool IsSafeResourcePath(std::string_view path)
{
    if (path.empty() || path.front() == '/' || path.find('\0') != std::string_view::npos ||
        path.find('\\') != std::string_view::npos) {
        return false;
    }
    std::size_t start = 0;
    while (start <= path.size()) {
        const std::size_t slash = path.find('/', start);
        const std::string_view part = path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        if (part == "..") {
            return false;
        }
        if (slash == std::string_view::npos) {
            break;
        }
        start = slash + 1;
    }
    return true;
}

std::filesystem::path AssetsDir()
{
    if (const Application* app = Application::Current()) {
        return app->Config().assetsDir;
    }
    return Application::DefaultAssetsDir();
}

std::optional<std::filesystem::path> ResolveIn(const std::filesystem::path& root, const std::string& resourcePath)
{
    const std::filesystem::path base = root / resourcePath;
    static constexpr const char* EXTENSIONS[] = {"", ".json", ".txt", ".bytes"};
    for (const char* extension : EXTENSIONS) {
        std::filesystem::path candidate = base;
        candidate += extension;
        std::error_code error;
        if (std::filesystem::is_regular_file(candidate, error)) {
            return candidate;
        }
    }
    return std::nullopt;
}

std::optional<std::filesystem::path> ResolveFile(const std::string& resourcePath)
{
    if (!IsSafeResourcePath(resourcePath)) {
        return std::nullopt;
    }
    const std::filesystem::path root = AssetsDir();
    std::optional<std::filesystem::path> file = ResolveIn(root, resourcePath);
#ifdef QV_GENERATED_ASSETS_DIR
    // Assets that the build makes from the repository's own (the baked cache) live in the build
    // tree, as a second root of the repository's assets only: a configured root stays exactly its files.
    if (!file && root == Application::DefaultAssetsDir()) {
        file = ResolveIn(QV_GENERATED_ASSETS_DIR, resourcePath);
    }
#endif
    return file;
}

ResourceRegistry& Registry()
{
    return Application::Current()->ResourceStore();
}

// "Levels/" and "Levels" name the same folder; "" is the root.
std::string FolderKey(const std::string& folder)
{
    std::string key = folder;
    while (!key.empty() && key.back() == '/') {
        key.pop_back();
    }
    return key;
}

bool IsUnder(const std::string& path, const std::string& folderKey)
{
    return folderKey.empty() || (path.size() > folderKey.size() && path.compare(0, folderKey.size(), folderKey) == 0 &&
                                 path[folderKey.size()] == '/');
}

bool EndsWith(std::string_view text, std::string_view tail)
{
    return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
}

void ListIn(const std::filesystem::path& root, const std::string& folderKey, std::string_view extension,
            std::set<std::string>& paths)
{
    std::error_code error;
    const std::filesystem::path start = folderKey.empty() ? root : root / folderKey;
    if (!std::filesystem::is_directory(start, error)) {
        return;
    }
    std::filesystem::recursive_directory_iterator it(start, error);
    const std::filesystem::recursive_directory_iterator end;
    for (; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (!name.empty() && name.front() == '.') {
            if (it->is_directory(error)) {
                it.disable_recursion_pending();
            }
            continue;
        }
        if (!it->is_regular_file(error) || (!extension.empty() && !EndsWith(name, extension))) {
            continue;
        }
        // A name never starts with "." here, so stripping leaves a non-empty name.
        std::string path = it->path().lexically_relative(root).generic_string();
        for (const std::string_view appended : {".json", ".txt", ".bytes"}) {
            if (EndsWith(path, appended)) {
                path.resize(path.size() - appended.size());
                break;
            }
        }
        paths.insert(std::move(path));
    }
}

std::string LastPathPart(const std::string& resourcePath)
{
    const std::size_t slash = resourcePath.find_last_of('/');
    return slash == std::string::npos ? resourcePath : resourcePath.substr(slash + 1);
}

}

std::optional<std::string> Resources::LoadText(const std::string& resourcePath)
{
    const std::optional<std::filesystem::path> file = ResolveFile(resourcePath);
    if (!file) {
        return std::nullopt;
    }
    std::ifstream stream(*file, std::ios::binary);
    if (!stream) {
        return std::nullopt;
    }
    return std::string(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
}

std::optional<std::vector<uint8_t>> Resources::LoadBytes(const std::string& resourcePath)
{
    std::optional<std::string> text = LoadText(resourcePath);
    if (!text) {
        return std::nullopt;
    }
    return std::vector<uint8_t>(text->begin(), text->end());
}

bool Resources::Exists(const std::string& resourcePath)
{
    return ResolveFile(resourcePath).has_value() || HasTemplate(resourcePath);
}

std::vector<std::string> Resources::List(const std::string& folder, std::string_view extension)
{
    const std::string key = FolderKey(folder);
    if (!key.empty() && !IsSafeResourcePath(key)) {
        return {};
    }
    std::set<std::string> paths;
    const std::filesystem::path root = AssetsDir();
    ListIn(root, key, extension, paths);
#ifdef QV_GENERATED_ASSETS_DIR
    if (root == Application::DefaultAssetsDir()) {
        ListIn(QV_GENERATED_ASSETS_DIR, key, extension, paths);
    }
#endif
    return {paths.begin(), paths.end()};
}

void Resources::RegisterTemplate(std::string resourcePath, TemplateBuilder builder)
{
    Registry().templates[std::move(resourcePath)] = std::move(builder);
}

bool Resources::HasTemplate(const std::string& resourcePath)
{
    const Application* app = Application::Current();
    return app != nullptr && Registry().templates.count(resourcePath) != 0;
}

SceneObject* Resources::Instantiate(const std::string& resourcePath, SceneObject* parent)
{
    return Build(resourcePath, parent, nullptr, nullptr);
}

SceneObject* Resources::Instantiate(const std::string& resourcePath, const glm::vec3& position,
                                    const glm::quat& rotation, SceneObject* parent)
{
    return Build(resourcePath, parent, &position, &rotation);
}

SceneObject* Resources::Build(const std::string& resourcePath, SceneObject* parent, const glm::vec3* position,
                              const glm::quat* rotation)
{
    Application* app = Application::Current();
    if (app == nullptr) {
        return nullptr;
    }
    auto found = Registry().templates.find(resourcePath);
    if (found == Registry().templates.end() || !found->second) {
        return nullptr;
    }
    // Copied: the builder may register templates.
    const TemplateBuilder build = found->second;
    SceneObject* root = SceneObject::Create(LastPathPart(resourcePath), parent);
    root->m_dormant = true;
    root->RefreshActiveInHierarchy();
    const Ref<SceneObject> handle(root);
    try {
        build(*root);
    } catch (const std::exception& error) {
        app->ReportError("Template \"" + resourcePath + "\" threw: " + error.what());
        DestroyNow(handle.Get());
        return nullptr;
    } catch (...) {
        app->ReportError("Template \"" + resourcePath + "\" threw");
        DestroyNow(handle.Get());
        return nullptr;
    }
    if (!handle) {
        return nullptr;
    }
    // Placed before it comes alive, so that its created hooks see the final pose.
    if (position != nullptr && rotation != nullptr) {
        root->GetTransform().SetPositionAndRotation(*position, *rotation);
    }
    root->m_dormant = false;
    root->RefreshActiveInHierarchy();
    return handle.Get();
}

void Resources::RegisterAssetFactory(std::string resourcePath, std::type_index type,
                                     std::function<std::shared_ptr<void>()> factory)
{
    ResourceRegistry::Asset& asset = Registry().assets[std::move(resourcePath)];
    asset.type = type;
    asset.factory = std::move(factory);
    asset.cached.reset();
}

std::shared_ptr<void> Resources::LoadAssetErased(const std::string& resourcePath, std::type_index type)
{
    if (Application::Current() == nullptr) {
        return nullptr;
    }
    auto found = Registry().assets.find(resourcePath);
    if (found == Registry().assets.end() || found->second.type != type) {
        return nullptr;
    }
    ResourceRegistry::Asset& asset = found->second;
    if (!asset.cached && asset.factory) {
        asset.cached = asset.factory();
    }
    return asset.cached;
}

std::vector<std::string> Resources::AssetPaths(const std::string& folder, std::type_index type)
{
    std::vector<std::string> paths;
    if (Application::Current() == nullptr) {
        return paths;
    }
    const std::string key = FolderKey(folder);
    for (const auto& [path, asset] : Registry().assets) {
        if (asset.type == type && IsUnder(path, key)) {
            paths.push_back(path);
        }
    }
    // Collected before any factory runs: a factory may register further assets.
    std::sort(paths.begin(), paths.end());
    return paths;
}

void Resources::UnloadUnusedAssets()
{
    if (Application::Current() == nullptr) {
        return;
    }
    for (auto& [path, asset] : Registry().assets) {
        if (asset.cached && asset.cached.use_count() == 1) {
            asset.cached.reset();
        }
    }
}

}
