/*
 * Keeps a queue of scripted answers and a list of the requests seen, both behind one mutex. Take
 * and Count share the same matching rules. The place that Arrived returns is an index for
 * Answered, which stays right because the list only grows.
 */
#include "apps/gorsedale-backend/ScriptedAnswers.h"

#include <algorithm>

namespace GorsedaleBackend
{

namespace
{

// A GET pattern also takes HEAD requests, but a HEAD pattern does not take GET.
bool MethodMatches(std::string_view pattern, std::string_view method)
{
    return pattern.empty() || pattern == method || (pattern == "GET" && method == "HEAD");
}

}

bool ScriptedAnswers::PathMatches(std::string_view pattern, std::string_view path)
{
    if (pattern.empty() || pattern == path)
    {
        return true;
    }
    // The slash after the pattern keeps "users" from matching "users2" while it still matches
    // "users/abc".
    return path.size() > pattern.size() && path.starts_with(pattern) && path[pattern.size()] == '/';
}

void ScriptedAnswers::Add(std::string method, std::string path, ScriptedAnswer answer, int times)
{
    std::lock_guard lock(m_mutex);
    // Each repetition is its own entry, used up by one request; zero or fewer times queues
    // nothing.
    for (int i = 0; i < times; ++i)
    {
        m_queue.push_back(Entry{method, path, answer});
    }
}

std::optional<ScriptedAnswer> ScriptedAnswers::Take(std::string_view method, std::string_view path)
{
    std::lock_guard lock(m_mutex);
    const auto it = std::find_if(m_queue.begin(), m_queue.end(), [&](const Entry& entry) {
        return MethodMatches(entry.method, method) && PathMatches(entry.path, path);
    });
    if (it == m_queue.end())
    {
        return std::nullopt;
    }
    ScriptedAnswer answer = std::move(it->answer);
    m_queue.erase(it);
    return answer;
}

void ScriptedAnswers::Clear()
{
    std::lock_guard lock(m_mutex);
    m_queue.clear();
}

std::size_t ScriptedAnswers::Arrived(SeenRequest request)
{
    std::lock_guard lock(m_mutex);
    m_seen.push_back(std::move(request));
    return m_seen.size() - 1;
}

void ScriptedAnswers::Answered(std::size_t place, int status)
{
    std::lock_guard lock(m_mutex);
    if (place < m_seen.size())
    {
        m_seen[place].status = status;
    }
}

std::vector<SeenRequest> ScriptedAnswers::Seen() const
{
    std::lock_guard lock(m_mutex);
    return m_seen;
}

std::size_t ScriptedAnswers::Count(std::string_view method, std::string_view path) const
{
    std::lock_guard lock(m_mutex);
    return static_cast<std::size_t>(std::count_if(m_seen.begin(), m_seen.end(), [&](const SeenRequest& seen) {
        return MethodMatches(method, seen.method) && PathMatches(path, seen.path);
    }));
}

}
