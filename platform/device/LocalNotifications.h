#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec4.hpp>

namespace Platform
{

class Application;

// What the app asks the device to show later, while it is in the background.
struct LocalNotificationDef
{
    std::int64_t delaySeconds = 0;         // seconds from scheduling to showing; below 0 is taken as 0
    std::string title;                     // shown as is
    std::string message;                   // shown as is
    glm::vec4 smallIconColour{1.0f};       // RGBA, each in [0, 1]
    std::string smallIcon;                 // one of LocalNotifications::SmallIcons(); empty = the first
    bool silent = true;                    // true: shown without a sound
};

// The device's local-notification plug-in: shows a notification after a delay and can cancel the
// ones this app scheduled. Headless, it records every request instead of showing anything, and
// keeps them for queries. One per application (`Application::Service`). Main thread only.
class LocalNotifications
{
public:
    // A request as the service holds it.
    struct Scheduled
    {
        std::int32_t id = 0;                      // as returned by Schedule, > 0
        LocalNotificationDef def;                 // delay already clamped to >= 0
        std::int64_t scheduledAtEpochMilliseconds = 0;  // the application's epoch clock at Schedule
        // Epoch milliseconds at which the device would show it.
        std::int64_t DueEpochMilliseconds() const { return scheduledAtEpochMilliseconds + def.delaySeconds * 1000; }
    };

    explicit LocalNotifications(Application& app);

    // The small icons the app ships, in order; the first is the bell.
    static const std::vector<std::string>& SmallIcons();

    // Schedules one notification and returns its id, unique for this application's lifetime.
    std::int32_t Schedule(LocalNotificationDef def);
    // Cancels the pending notification with this id; an unknown id changes nothing but is recorded.
    void Cancel(std::int32_t id);
    // Cancels every pending notification of this app.
    void CancelAll();

    // Pending notifications, in scheduling order.
    const std::vector<Scheduled>& Pending() const { return m_pending; }
    // Every notification ever scheduled, in order, including the cancelled ones.
    const std::vector<Scheduled>& History() const { return m_history; }
    // Ids passed to Cancel, in call order.
    const std::vector<std::int32_t>& CancelledIds() const { return m_cancelledIds; }
    // Number of CancelAll calls.
    std::size_t CancelAllCount() const { return m_cancelAllCount; }
    // Pending notifications whose due time is at or before the given epoch time.
    std::vector<Scheduled> DueBy(std::int64_t epochMilliseconds) const;

private:
    Application& m_app;
    std::int32_t m_nextId = 1;
    std::vector<Scheduled> m_pending;
    std::vector<Scheduled> m_history;
    std::vector<std::int32_t> m_cancelledIds;
    std::size_t m_cancelAllCount = 0;
};

}
