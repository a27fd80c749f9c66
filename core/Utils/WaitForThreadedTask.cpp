#include "core/Utils/WaitForThreadedTask.h"

namespace QVCore::Utils {

WaitForThreadedTask::WaitForThreadedTask(std::function<void()> task, ThreadPriority priority)
{
    m_thread = std::thread(
        [this](std::function<void()> action, ThreadPriority) {
            try {
                action();
            } catch (...) {
                // A routine waiting on a task that never reports would wait for good.
                m_failed.store(true, std::memory_order_release);
            }
            m_isRunning.store(false, std::memory_order_release);
        },
        std::move(task), priority);
}

WaitForThreadedTask::~WaitForThreadedTask()
{
    if (m_thread.joinable()) {
        m_thread.join();
    }
}

}
