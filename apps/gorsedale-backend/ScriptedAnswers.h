#pragma once

#include <chrono>
#include <cstddef>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace GorsedaleBackend
{

// How a scripted answer misbehaves on the wire.
enum class ScriptedFault
{
    None,       // answer normally (with the scripted status and body, if any)
    Drop,       // close the connection without sending anything
    Stall,      // send nothing for `stallFor` (or until the server stops), then close
    Truncate,   // send the headers and half the body (its full length announced), then close
    Malformed,  // answer with a body that is not JSON
};

// One answer a test puts in place of the next request that matches. Examples:
//   {.status = 503}                           a 503 with the wire format's error body
//   {.status = 202, .body = ""}               a 202 with no body
//   {.delay = 2s}                             the real answer, two seconds late
//   {.fault = ScriptedFault::Drop}            a dropped connection
struct ScriptedAnswer
{
    int status = 0;                      // HTTP status; 0: the request is served as usual
    std::optional<std::string> body;     // exact body; none: the error body for `status` (or the real answer)
    std::chrono::milliseconds delay{0};  // waited before anything is sent, >= 0
    ScriptedFault fault = ScriptedFault::None;
    std::chrono::milliseconds stallFor{std::chrono::hours(1)};  // how long a Stall holds the connection
};

// A request the server saw, as the log line shows it.
struct SeenRequest
{
    std::string method;
    std::string path;  // without query and without the leading "/"
    int status = 0;    // the HTTP status sent; 0 while unanswered and when the connection was cut
    bool scripted = false;
};

// The scripted answers waiting for requests, and what has been seen. Thread-safe.
class ScriptedAnswers
{
public:
    // Queues `answer` for the next `times` requests whose method is `method` (empty: any) and whose
    // path is `path` or lies under it (empty: any); answers are taken in the order they were queued.
    void Add(std::string method, std::string path, ScriptedAnswer answer, int times);
    // The first queued answer that matches, taken out of the queue.
    std::optional<ScriptedAnswer> Take(std::string_view method, std::string_view path);
    void Clear();

    // Records a request as it arrives (its status still 0) and returns its place for Answered.
    std::size_t Arrived(SeenRequest request);
    void Answered(std::size_t place, int status);
    std::vector<SeenRequest> Seen() const;
    // Requests seen (answered or not yet) whose method and path match as for Add.
    std::size_t Count(std::string_view method = {}, std::string_view path = {}) const;

    static bool PathMatches(std::string_view pattern, std::string_view path);

private:
    struct Entry
    {
        std::string method;
        std::string path;
        ScriptedAnswer answer;
    };

    mutable std::mutex m_mutex;
    std::deque<Entry> m_queue;
    std::vector<SeenRequest> m_seen;
};

}
