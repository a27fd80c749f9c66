#include "platform/engine/Resources.h"

#include <exception>
#include <fstream>
#include <iterator>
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
