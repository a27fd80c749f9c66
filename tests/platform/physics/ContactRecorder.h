#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/physics/Collider.h"

namespace PhysicsTest
{

struct ContactCall
{
    std::string hook;      // "trigger enter", "trigger stay", "trigger exit", "collision enter", "collision exit"
    std::string other;     // the other collider's object name, "" when the handle is empty
    int frame = 0;         // the frame count when the hook ran
    Platform::Collision collision; // collision hooks only
};

using ContactLog = std::vector<ContactCall>;

// Records every contact hook it receives into a shared log.
class ContactRecorder : public Platform::Component
{
public:
    explicit ContactRecorder(std::shared_ptr<ContactLog> log, bool throwOnEnter = false)
        : m_log(std::move(log))
        , m_throwOnEnter(throwOnEnter)
    {
    }

    void OnTriggerEnter(Platform::Collider& other) override
    {
        Record("trigger enter", other.Owner().Name());
        if (m_throwOnEnter)
        {
            throw std::runtime_error("recorder refuses");
        }
    }
    void OnTriggerStay(Platform::Collider& other) override { Record("trigger stay", other.Owner().Name()); }
    void OnTriggerExit(Platform::Collider& other) override { Record("trigger exit", other.Owner().Name()); }
    void OnCollisionEnter(const Platform::Collision& collision) override { Record("collision enter", collision); }
    void OnCollisionExit(const Platform::Collision& collision) override { Record("collision exit", collision); }

private:
    void Record(std::string hook, std::string other)
    {
        m_log->push_back({std::move(hook), std::move(other), Platform::Time::FrameCount(), {}});
    }

    void Record(std::string hook, const Platform::Collision& collision)
    {
        const Platform::SceneObject* object = collision.object.Get();
        m_log->push_back({std::move(hook), object ? object->Name() : "", Platform::Time::FrameCount(), collision});
    }

    std::shared_ptr<ContactLog> m_log;
    bool m_throwOnEnter;
};

inline size_t CountCalls(const ContactLog& log, const std::string& hook, const std::string& other)
{
    size_t count = 0;
    for (const ContactCall& call : log)
    {
        count += call.hook == hook && call.other == other ? 1 : 0;
    }
    return count;
}

}
