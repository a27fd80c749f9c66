/*
 * Holds finished requests in finishing order and runs their completions from the frame hook. The
 * single dispatcher is found through registry state kept per application; when that state has no
 * usable instance, one is created and recorded there for later calls. Each queue method locks only
 * for its own duration, so no lock is held while a completion runs, and a completion may itself
 * cause a request to be queued.
 */
#include "backend/Transport/ResponseCallbackDispatcher.h"

#include <exception>
#include <string>

#include "backend/Transport/Request.h"
#include "core/Utils/SingletonRegistry.h"
#include "platform/engine/Application.h"
#include "platform/engine/SceneObject.h"

namespace QVServer::HTTP {

namespace {

// The dispatcher is one per application, so its "static" handles live with the application.
QVCore::Utils::SingletonRegistry::State* DispatcherState()
{
    return QVCore::Utils::SingletonRegistry::CurrentState(typeid(ResponseCallbackDispatcher));
}

}

void ResponseCallbackDispatcher::RequestQueue::Enqueue(std::shared_ptr<Request> request)
{
    std::lock_guard lock(m_mutex);
    // Usually the newest finished last; a request whose routine resumed before that of one that
    // finished earlier is put back in its finishing place.
    auto position = m_items.end();
    // Walks back from the end: with 3 and 5 queued, a request numbered 4 steps over 5 and lands
    // between them. The strict comparison leaves equal numbers in order of arrival.
    while (position != m_items.begin() && (*std::prev(position))->m_finishOrder > request->m_finishOrder) {
        --position;
    }
    m_items.insert(position, std::move(request));
}

std::shared_ptr<Request> ResponseCallbackDispatcher::RequestQueue::TryDequeue()
{
    std::lock_guard lock(m_mutex);
    if (m_items.empty()) {
        return nullptr;
    }
    std::shared_ptr<Request> first = std::move(m_items.front());
    m_items.pop_front();
    return first;
}

bool ResponseCallbackDispatcher::RequestQueue::IsEmpty() const
{
    std::lock_guard lock(m_mutex);
    return m_items.empty();
}

ResponseCallbackDispatcher* ResponseCallbackDispatcher::Singleton()
{
    QVCore::Utils::SingletonRegistry::State* state = DispatcherState();
    if (state == nullptr) {
        return nullptr;
    }
    // A dispatcher already marked for destruction counts as absent, so a new one takes its place
    // in the registry state.
    if (auto* live = static_cast<ResponseCallbackDispatcher*>(state->instance.Get());
        live != nullptr && !live->IsPendingDestroy()) {
        return live;
    }
    return Init();
}

Platform::SceneObject* ResponseCallbackDispatcher::SingletonObject()
{
    QVCore::Utils::SingletonRegistry::State* state = DispatcherState();
    if (state == nullptr || !state->instance) {
        return nullptr;
    }
    return &state->instance->Owner();
}

// Uses the registry state without a null check, so it may be called only once that state is known
// to exist, as Singleton makes sure.
ResponseCallbackDispatcher* ResponseCallbackDispatcher::Init()
{
    Platform::SceneObject* object = Platform::SceneObject::Create(std::string(OBJECT_NAME));
    Platform::KeepAcrossLoads(object);
    auto* dispatcher = object->AddComponent<ResponseCallbackDispatcher>();
    DispatcherState()->instance = dispatcher;
    return dispatcher;
}

void ResponseCallbackDispatcher::OnFrame()
{
    // The local pointer keeps the request alive through its completion, even if the queue held the
    // last reference. Requests queued by a completion are handled in this same loop.
    while (std::shared_ptr<Request> request = requests.TryDequeue()) {
        try {
            request->Complete();
        } catch (const std::exception& error) {
            Platform::Application::Current()->ReportError(std::string("HTTP completion threw: ") + error.what());
        } catch (...) {
            Platform::Application::Current()->ReportError("HTTP completion threw");
        }
    }
}

}
