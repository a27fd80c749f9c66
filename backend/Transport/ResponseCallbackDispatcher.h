#pragma once

#include <deque>
#include <memory>
#include <mutex>
#include <string_view>

#include "platform/engine/Component.h"

namespace Platform {
class SceneObject;
}

namespace QVServer::HTTP {

class Request;

// Calls back finished requests on the main thread, once per frame: its frame hook takes requests
// from its queue until the queue is empty and runs each one's completion. Lives on the scene object
// "HTTPResponseCallbackDispatcher", made with the first finished request and kept across scene
// loads for the rest of the application. A completion that throws is reported as an engine error;
// the others still run.
class ResponseCallbackDispatcher : public Platform::Component {
public:
    static constexpr std::string_view OBJECT_NAME = "HTTPResponseCallbackDispatcher";

    // A thread-safe queue of finished requests, in the order their transfers finished.
    class RequestQueue {
    public:
        void Enqueue(std::shared_ptr<Request> request);
        // The first request, or null when empty.
        std::shared_ptr<Request> TryDequeue();
        bool IsEmpty() const;

    private:
        mutable std::mutex m_mutex;
        std::deque<std::shared_ptr<Request>> m_items;
    };

    // The current application's dispatcher, made (by Init) when there is none; null without an
    // application.
    static ResponseCallbackDispatcher* Singleton();
    // Its scene object, or null while there is no dispatcher.
    static Platform::SceneObject* SingletonObject();

    void OnFrame() override;

    RequestQueue requests;

private:
    static ResponseCallbackDispatcher* Init();
};

}
