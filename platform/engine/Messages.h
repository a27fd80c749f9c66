#pragma once

#include <string>

namespace Platform {

// Messages to scene objects by name, as native plug-ins answer. Static accessors forward to
// `Application::Current()`.
class Messages {
public:
    // Thread-safe: may be called from any thread. Queues a message that is delivered on the main
    // thread at the start of the input phase of the next frame that begins after the call: to the
    // first scene object named `objectName` that is active in the hierarchy, calling the
    // `handlerName` handler of each of its components that registered one (component order).
    // A message without a receiving object or handler is dropped. Messages keep their order.
    static void Send(std::string objectName, std::string handlerName, std::string text = {});

    // Main thread: delivers a message at once by the same rules; false when nobody received it.
    static bool Deliver(const std::string& objectName, const std::string& handlerName, const std::string& text);
};

}
