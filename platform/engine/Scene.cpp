/*
 * Answers questions about a scene through a bare number and finishes asynchronous scene
 * operations. Each query resolves the handle again in the current application's registry through
 * `Data`, so no pointer to scene data is kept between calls, and a failed lookup gives an empty
 * answer. `SceneOperation` collects callbacks until `Complete` marks it done and runs them.
 */
#include "platform/engine/Scene.h"

#include <exception>
#include <utility>

#include "platform/engine/Application.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/detail/SceneRegistry.h"

namespace Platform {

detail::SceneData* Scene::Data() const
{
    Application* app = Application::Current();
    return app != nullptr ? app->Scenes().Find(m_handle) : nullptr;
}

bool Scene::IsValid() const
{
    return Data() != nullptr;
}

bool Scene::IsLoaded() const
{
    const detail::SceneData* data = Data();
    return data != nullptr && data->state == detail::SceneState::Loaded;
}

std::string Scene::Name() const
{
    const detail::SceneData* data = Data();
    return data != nullptr ? data->name : std::string();
}

int32_t Scene::BuildIndex() const
{
    const detail::SceneData* data = Data();
    return data != nullptr ? data->buildIndex : -1;
}

std::vector<SceneObject*> Scene::RootObjects() const
{
    std::vector<SceneObject*> roots;
    GetRootObjects(roots);
    return roots;
}

// Appends to `out` without clearing it, so a caller that reuses the vector must clear it between
// scenes.
void Scene::GetRootObjects(std::vector<SceneObject*>& out) const
{
    if (const detail::SceneData* data = Data()) {
        for (const std::unique_ptr<SceneObject>& root : data->roots) {
            out.push_back(root.get());
        }
    }
}

std::size_t Scene::RootCount() const
{
    const detail::SceneData* data = Data();
    return data != nullptr ? data->roots.size() : 0;
}

void SceneOperation::AddCompleted(std::function<void(SceneOperation&)> callback)
{
    if (!callback) {
        return;
    }
    if (m_done) {
        callback(*this);
        return;
    }
    m_completed.push_back(std::move(callback));
}

void SceneOperation::Complete()
{
    // The state is set before any callback runs, so one that calls `AddCompleted` on this
    // operation gets its new callback run at once instead of growing the list.
    m_progress = 1.0f;
    m_done = true;
    std::vector<std::function<void(SceneOperation&)>> callbacks = std::move(m_completed);
    m_completed.clear();
    for (std::function<void(SceneOperation&)>& callback : callbacks) {
        // Each call has its own try block: if the first of three callbacks throws, the other two
        // still run.
        try {
            callback(*this);
        } catch (const std::exception& error) {
            if (Application* app = Application::Current()) {
                app->ReportError(std::string("Scene operation callback threw: ") + error.what());
            }
        } catch (...) {
            if (Application* app = Application::Current()) {
                app->ReportError("Scene operation callback threw");
            }
        }
    }
}

}
