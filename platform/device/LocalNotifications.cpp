/*
 * Keeps scheduled notifications in two lists: a pending one that cancelling shrinks and DueBy
 * searches, and a history that cancelling leaves alone. Ids count up from 1 and link the two.
 */
#include "platform/device/LocalNotifications.h"

#include "platform/engine/Application.h"

#include <algorithm>
#include <utility>

namespace Platform
{

LocalNotifications::LocalNotifications(Application& app) : m_app(app) {}

const std::vector<std::string>& LocalNotifications::SmallIcons()
{
    static const std::vector<std::string> s_icons = {"icon_bell", "icon_truck"};
    return s_icons;
}

std::int32_t LocalNotifications::Schedule(LocalNotificationDef def)
{
    def.delaySeconds = std::max<std::int64_t>(def.delaySeconds, 0);
    if (def.smallIcon.empty())
    {
        def.smallIcon = SmallIcons().front();
    }
    Scheduled entry{.id = m_nextId++, .def = std::move(def), .scheduledAtEpochMilliseconds = m_app.EpochMilliseconds()};
    // The history takes its copy first, because the next line moves the entry away; the id is then
    // read back from the history.
    m_history.push_back(entry);
    m_pending.push_back(std::move(entry));
    return m_history.back().id;
}

void LocalNotifications::Cancel(std::int32_t id)
{
    m_cancelledIds.push_back(id);
    std::erase_if(m_pending, [id](const Scheduled& entry) { return entry.id == id; });
}

void LocalNotifications::CancelAll()
{
    ++m_cancelAllCount;
    m_pending.clear();
}

// Due entries stay pending, so asking again for the same time returns them again until they are
// cancelled.
std::vector<LocalNotifications::Scheduled> LocalNotifications::DueBy(std::int64_t epochMilliseconds) const
{
    std::vector<Scheduled> due;
    for (const Scheduled& entry : m_pending)
    {
        if (entry.DueEpochMilliseconds() <= epochMilliseconds)
        {
            due.push_back(entry);
        }
    }
    return due;
}

}
