/*
 * Holds the name filter that the sinks share. The methods without the `Internal` suffix run the
 * filter and then call the sink's own override, so an override can assume that its event was let
 * through.
 */
#include "core/Analytics/Provider.h"

#include <algorithm>

namespace QVAnalytics::Analytics
{

bool ListContains(const std::vector<std::string>& names, const std::string& name)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

// Does nothing by default, so a sink without progression support need not override it.
void Provider::SendProgressionEvent(std::int32_t, std::int32_t, ProgressPhase, ProgressState, std::int32_t) {}

bool Provider::CanSendEvent(const std::string& eventName) const
{
    // The black list wins over the white list: with white {a, b} and black {b}, a passes, b is
    // held back and c is stopped as unlisted. With neither list everything passes.
    return (!m_whiteList || IsEventOnWhiteList(eventName)) && !IsEventOnBlackList(eventName);
}

bool Provider::IsEventOnWhiteList(const std::string& eventName) const
{
    // Also false when there is no white list, so false alone does not mean that the name is
    // blocked.
    return m_whiteList && ListContains(*m_whiteList, eventName);
}

bool Provider::IsEventOnBlackList(const std::string& eventName) const
{
    return m_blackList && ListContains(*m_blackList, eventName);
}

void Provider::ClearLists()
{
    // Resetting removes the list; an empty white list left in place would block every name.
    m_whiteList.reset();
    m_blackList.reset();
}

void Provider::LogEvent(const std::string& eventName, const Dynamic::Table* parameters)
{
    if (CanSendEvent(eventName))
    {
        LogEventInternal(eventName, parameters);
    }
}

void Provider::LogAdEvent(const std::string& eventName)
{
    if (CanSendEvent(eventName))
    {
        LogAdEventInternal(eventName);
    }
}

void Provider::LogErrorEvent(const std::string& eventName, const std::string& description)
{
    if (CanSendEvent(eventName))
    {
        LogErrorEventInternal(eventName, description);
    }
}

void Provider::StartTimedEvent(const std::string& eventName, const Dynamic::Table* parameters)
{
    if (CanSendEvent(eventName))
    {
        StartTimedEventInternal(eventName, parameters);
    }
}

void Provider::StopTimedEvent(const std::string& eventName)
{
    if (CanSendEvent(eventName))
    {
        StopTimedEventInternal(eventName);
    }
}

}
