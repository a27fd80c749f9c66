/*
 * Runs the back-end as an HTTP or HTTPS server on the loopback address, with scripted answers and
 * static bodies that can stand in for the real ones. Start opens the store, adds the endpoints,
 * binds the port and runs the accept loop on m_thread; the HTTP library then calls Serve on its
 * worker threads. Serve looks for a scripted answer, then a static body, then asks the service,
 * and reports arrival and outcome to m_script. m_mutex guards m_stopping, the static bodies and
 * calls of the log callback. Stop uses m_stopping and m_wake to end scripted waits early.
 */
#include "apps/gorsedale-backend/LoopbackBackend.h"

#include <csignal>
#include <mutex>

#include <httplib.h>
#include <sys/socket.h>

#include "apps/gorsedale-backend/ConnectionControl.h"
#include "apps/gorsedale-backend/EndpointsBank.h"
#include "apps/gorsedale-backend/EndpointsConsent.h"
#include "apps/gorsedale-backend/EndpointsCrossPromotion.h"
#include "apps/gorsedale-backend/EndpointsMarket.h"
#include "apps/gorsedale-backend/WireFormat.h"

namespace GorsedaleBackend
{

namespace
{

constexpr const char* HOST = "127.0.0.1";
constexpr const char* JSON_TYPE = "application/json";
// The body of a malformed answer: no JSON reader takes it for a document.
constexpr std::string_view MALFORMED_BODY = "<html><body>upstream error</body></html>";
// Idle keep-alive connections are closed after this long; short, so that stopping is quick.
constexpr time_t KEEP_ALIVE_SECONDS = 2;
constexpr time_t READ_TIMEOUT_SECONDS = 5;
// Matches every path, new lines included, so that one handler sees every request.
constexpr const char* ANY_PATH = "[\\s\\S]*";

// Whether the request on this thread reached Serve, which then wrote its own body; the error
// handler gives a wire-format body only to answers the HTTP library made itself (413, 400, ...).
thread_local bool t_served = false;

// Scripts, static bodies and requests all pass through here, so "/a/b" and "a/b" name the same
// path.
std::string StripSlash(std::string_view path)
{
    while (!path.empty() && path.front() == '/')
    {
        path.remove_prefix(1);
    }
    return std::string(path);
}

// The result is a view into the target, which has to outlive it. Only the first "?" splits:
// "/a?x=1?y" gives "x=1?y", and a target without one gives an empty view.
std::string_view QueryOf(const std::string& target)
{
    const std::size_t question = target.find('?');
    return question == std::string::npos ? std::string_view() : std::string_view(target).substr(question + 1);
}

std::string LogLine(std::string_view method, std::string_view path, std::string_view outcome)
{
    std::string line(method.empty() ? "-" : method);
    line += " /";
    line += path;
    line += ' ';
    line += outcome;
    return line;
}

}

LoopbackBackend::LoopbackBackend(LoopbackBackendOptions options) : m_options(std::move(options))
{
    // Either file alone turns https on, so that a missing partner makes Start fail; otherwise the
    // server would quietly run as plain http.
    m_https = !m_options.certificateFile.empty() || !m_options.keyFile.empty();
}

// The accept thread uses this object, and destroying a std::thread that is still joinable ends the
// program, so the server has to be stopped first.
LoopbackBackend::~LoopbackBackend()
{
    Stop();
}

std::int64_t LoopbackBackend::Now() const
{
    if (m_options.clock)
    {
        return m_options.clock();
    }
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::milliseconds>(now).count();
}

bool LoopbackBackend::OpenStore(std::string& error)
{
    // The store and service outlive Stop, so a restart neither seeds again nor adds the endpoints
    // twice. HandleForTest comes through here too and needs no running server.
    if (m_store)
    {
        return true;
    }
    std::unique_ptr<BackendStore> store = BackendStore::Open(m_options.databaseFile, error);
    if (!store)
    {
        return false;
    }
    if (!m_options.fixturesDirectory.empty() && !SeedFromFixtures(*store, m_options.fixturesDirectory, Now(), error))
    {
        return false;
    }
    // Kept only once seeding has succeeded: after a failure m_store is still empty, and the next
    // call tries again from the beginning.
    m_store = std::move(store);
    m_service = std::make_unique<BackendService>(*m_store, [this] { return Now(); });
    // The order counts: the endpoint headers ask for their routes to come before the generic
    // collection reads, so a new specific endpoint belongs above AddObjectEndpoints.
    AddPlayerEndpoints(*m_service);
    AddLevelEndpoints(*m_service);
    AddBankEndpoints(*m_service);
    AddInventoryEndpoints(*m_service);
    AddProductEndpoints(*m_service);
    AddMarketEndpoints(*m_service);
    AddCrossPromotionEndpoints(*m_service, [this] { return BaseAddress(); });
    AddConsentEndpoints(*m_service);
    AddAnalyticsEndpoints(*m_service);
    AddRevenueEndpoints(*m_service);
    AddObjectEndpoints(*m_service);
    return true;
}

bool LoopbackBackend::Start(std::string& error)
{
    if (m_running)
    {
        return true;
    }
    static std::once_flag s_ignorePipe;
    // Writing to a connection that the client or Cut has closed raises SIGPIPE, which by default
    // ends the process; ignored, it becomes a failed write. The setting holds for the whole
    // process, so once is enough.
    std::call_once(s_ignorePipe, [] { std::signal(SIGPIPE, SIG_IGN); });

    if (!OpenStore(error))
    {
        return false;
    }
    if (m_https)
    {
        if (m_options.certificateFile.empty() || m_options.keyFile.empty())
        {
            error = "https needs both a certificate and a key";
            return false;
        }
        auto server =
            std::make_unique<httplib::SSLServer>(m_options.certificateFile.c_str(), m_options.keyFile.c_str());
        if (!server->is_valid())
        {
            error = "cannot load the certificate " + m_options.certificateFile.string() + " with its key";
            return false;
        }
        m_server = std::move(server);
    }
    else
    {
        m_server = std::make_unique<httplib::Server>();
    }

    httplib::Server& server = *m_server;
    server.set_payload_max_length(m_options.maxBodyBytes);
    server.set_keep_alive_timeout(KEEP_ALIVE_SECONDS);
    server.set_read_timeout(READ_TIMEOUT_SECONDS, 0);
    // The library's default also sets SO_REUSEPORT, with which a second server on a taken port
    // would start and quietly share the port's connections instead of failing.
    server.set_socket_options([](socket_t socket) {
        const int yes = 1;
        setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    });
    const auto serve = [this](const httplib::Request& request, httplib::Response& response) {
        Serve(request, response);
    };
    server.Get(ANY_PATH, serve);
    server.Post(ANY_PATH, serve);
    server.Put(ANY_PATH, serve);
    server.Patch(ANY_PATH, serve);
    server.Delete(ANY_PATH, serve);
    server.Options(ANY_PATH, serve);
    // A worker thread serves many requests, so the flag is cleared before each is routed.
    // Unhandled lets the normal routing go on.
    server.set_pre_routing_handler([](const httplib::Request&, httplib::Response&) {
        t_served = false;
        return httplib::Server::HandlerResponse::Unhandled;
    });
    server.set_error_handler(
        httplib::Server::HandlerWithResponse([this](const httplib::Request& request, httplib::Response& response) {
            // The library calls this handler for error statuses that Serve set as well; Unhandled
            // leaves the body that Serve wrote.
            if (t_served)
            {
                return httplib::Server::HandlerResponse::Unhandled;
            }
            // An answer the HTTP library made itself: a body too large, a request it could not read.
            const std::string path = StripSlash(request.path);
            // Requests refused by the library are recorded too, so they show up among the seen
            // requests like those that reached Serve.
            const std::size_t place = m_script.Arrived({request.method, path, 0, false});
            m_script.Answered(place, response.status);
            Log(LogLine(request.method, path, std::to_string(response.status)));
            response.set_content(ErrorBody(response.status, ReasonPhrase(response.status)), JSON_TYPE);
            return httplib::Server::HandlerResponse::Handled;
        }));
    server.set_exception_handler([](const httplib::Request&, httplib::Response& response, std::exception_ptr) {
        response.status = 500;
        response.set_content(ErrorBody(500, ReasonPhrase(500)), JSON_TYPE);
    });
    // Cleared after the answer as well, because a request refused before routing does not pass the
    // pre-routing handler and would find the flag left by the thread's previous request.
    server.set_logger([](const httplib::Request&, const httplib::Response&) { t_served = false; });

    int port = m_options.port;
    if (port == 0)
    {
        port = server.bind_to_any_port(HOST);
    }
    else if (!server.bind_to_port(HOST, port))
    {
        port = -1;
    }
    // Both ways of binding report failure as a port that is not positive, so one check covers
    // them. With port 0 the system picks a free port, and m_port keeps the real number for
    // BaseAddress and Stop.
    if (port <= 0)
    {
        error = "cannot listen on " + std::string(HOST) + ":" + std::to_string(m_options.port);
        m_server.reset();
        return false;
    }
    m_port = port;
    {
        std::lock_guard lock(m_mutex);
        // An earlier Stop leaves this set. It is reset before the accept thread starts, or the
        // first scripted delay after a restart would end at once and cut its connection.
        m_stopping = false;
    }
    m_running = true;
    // The socket listens from bind on, so requests that come before this thread runs wait in its
    // backlog.
    m_thread = std::thread([this] { m_server->listen_after_bind(); });
    // The library's stop does nothing until its accept loop has begun, so a Stop that came too
    // early would leave that loop running for ever.
    while (!m_server->is_running())
    {
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    return true;
}

void LoopbackBackend::Stop()
{
    // Makes a second call harmless, such as the destructor's after an explicit Stop.
    if (!m_running)
    {
        return;
    }
    {
        std::lock_guard lock(m_mutex);
        // Set under the mutex so that a waiting thread cannot miss it between testing the flag and
        // going to sleep. Without the wake-up, a long scripted stall would hold up the join below.
        m_stopping = true;
    }
    m_wake.notify_all();
    m_server->stop();
    // Idle keep-alive connections would otherwise hold their threads until they time out.
    ShutDownConnections(m_port);
    if (m_thread.joinable())
    {
        m_thread.join();
    }
    // Only after the join, since the accept thread works on this object until it ends.
    m_server.reset();
    m_running = false;
}

std::string LoopbackBackend::BaseAddress() const
{
    return std::string(m_https ? "https" : "http") + "://" + HOST + ":" + std::to_string(m_port) + "/";
}

void LoopbackBackend::Script(std::string method, std::string path, ScriptedAnswer answer, int times)
{
    m_script.Add(std::move(method), StripSlash(path), std::move(answer), times);
}

void LoopbackBackend::ClearScript()
{
    m_script.Clear();
}

std::size_t LoopbackBackend::RequestCount(std::string_view method, std::string_view path) const
{
    return m_script.Count(method, path);
}

std::vector<SeenRequest> LoopbackBackend::Seen() const
{
    return m_script.Seen();
}

bool LoopbackBackend::WaitForRequests(std::size_t count, std::chrono::milliseconds timeout, std::string_view method,
                                      std::string_view path) const
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    // The count is tested before the deadline, so even a timeout of zero gives one look. The
    // deadline uses the steady clock, which neither the configured clock nor a change of system
    // time affects.
    while (m_script.Count(method, path) < count)
    {
        if (std::chrono::steady_clock::now() >= deadline)
        {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

void LoopbackBackend::ServeStatic(std::string path, std::string body, std::string contentType)
{
    std::lock_guard lock(m_mutex);
    // A second call for the same path replaces both body and type, also while the server is
    // running.
    m_static[StripSlash(path)] = {std::move(body), std::move(contentType)};
}

Answer LoopbackBackend::HandleForTest(const RawRequest& request)
{
    std::string error;
    if (!OpenStore(error))
    {
        return BackendService::Error(500);
    }
    return m_service->Handle(request);
}

void LoopbackBackend::Log(const std::string& line)
{
    if (m_options.log)
    {
        // Holding the mutex keeps lines from different worker threads apart. The callback
        // therefore must not call ServeStatic or Stop, which take the same mutex.
        std::lock_guard lock(m_mutex);
        m_options.log(line);
    }
}

bool LoopbackBackend::WaitUnlessStopping(std::chrono::milliseconds duration)
{
    std::unique_lock lock(m_mutex);
    // wait_for returns the value of the predicate, so the result is true when the full time passed
    // and false when Stop came first. A duration of zero returns at once with the present state.
    return !m_wake.wait_for(lock, duration, [this] { return m_stopping; });
}

void LoopbackBackend::Cut(const httplib::Request& request)
{
    // For https this shuts the socket under the TLS session; the library's next write then fails.
    ShutDownConnection(request.local_port, request.remote_addr, request.remote_port);
}

void LoopbackBackend::Serve(const httplib::Request& request, httplib::Response& response)
{
    t_served = true;
    const std::string path = StripSlash(request.path);
    std::optional<ScriptedAnswer> scripted = m_script.Take(request.method, path);
    // Recorded after Take, so that the entry can say whether the request was scripted, and before
    // any delay, so that WaitForRequests sees a request that is still being held.
    const std::size_t place = m_script.Arrived({request.method, path, 0, scripted.has_value()});

    if (scripted)
    {
        const bool stillRunning = WaitUnlessStopping(scripted->delay);
        // A Stop during the delay cuts the connection whatever the script asked for. Drop cuts
        // right after the delay, while Stall holds the connection for stallFor first.
        if (!stillRunning || scripted->fault == ScriptedFault::Drop || scripted->fault == ScriptedFault::Stall)
        {
            const bool stalled = scripted->fault == ScriptedFault::Stall;
            if (stalled && stillRunning)
            {
                WaitUnlessStopping(scripted->stallFor);
            }
            Cut(request);
            Log(LogLine(request.method, path, stalled ? "stalled" : "dropped"));
            // Answered is not called on this way out, so the request stays as Arrived recorded it.
            return;
        }
    }

    Answer answer;
    bool isStatic = false;
    // The library passes HEAD requests to the GET handlers, so both methods can find a static body
    // here.
    if (request.method == "GET" || request.method == "HEAD")
    {
        std::lock_guard lock(m_mutex);
        if (const auto it = m_static.find(path); it != m_static.end())
        {
            answer = Answer{200, it->second.first};
            response.set_content(it->second.first, it->second.second.c_str());
            isStatic = true;
        }
    }
    // A scripted status replaces the whole answer and the service is not run, so the request
    // leaves the store alone. With status 0 and no static body, the service does handle the
    // request, and the script may then replace just the body.
    if (scripted && scripted->status != 0)
    {
        answer.status = scripted->status;
        answer.body = scripted->body.value_or(ErrorBody(scripted->status, ReasonPhrase(scripted->status)));
        isStatic = false;
    }
    else if (!isStatic)
    {
        const std::string_view query = QueryOf(request.target);
        answer = m_service->Handle(RawRequest{request.method, path, query, request.body});
        if (scripted && scripted->body)
        {
            answer.body = *scripted->body;
        }
    }
    const ScriptedFault fault = scripted ? scripted->fault : ScriptedFault::None;
    if (fault == ScriptedFault::Malformed)
    {
        answer.body = std::string(MALFORMED_BODY);
    }

    response.status = answer.status;
    if (fault == ScriptedFault::Truncate)
    {
        // The provider runs after Serve has returned, so it shares ownership of the body. The full
        // size is announced but half is sent: for 10 bytes the client is told 10 and receives 5.
        auto body = std::make_shared<std::string>(std::move(answer.body));
        response.set_content_provider(body->size(), JSON_TYPE,
                                      [body](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                          if (offset == 0)
                                          {
                                              sink.write(body->data(), body->size() / 2);
                                          }
                                          // Ending here, short of the announced length, closes the
                                          // connection.
                                          return false;
                                      });
    }
    else if (!isStatic)
    {
        // A static answer is left out because its content was set above with its own type, which
        // this call would replace with JSON.
        response.set_content(answer.body, JSON_TYPE);
    }
    m_script.Answered(place, answer.status);
    Log(LogLine(request.method, path,
                std::to_string(answer.status) + (fault == ScriptedFault::Truncate ? " truncated" : "")));
}

}
