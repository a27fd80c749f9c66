#include "platform/net/NetService.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <exception>
#include <map>
#include <mutex>
#include <string_view>
#include <thread>
#include <unordered_map>

#include <curl/curl.h>

#include "platform/engine/Application.h"
#include "platform/net/WebRequest.h"
#include "platform/net/detail/WebRequestState.h"

namespace Platform {

namespace {

using Clock = std::chrono::steady_clock;
using HeaderList = std::vector<std::pair<std::string, std::string>>;

// The network thread wakes at least this often to look for stalled transfers.
constexpr long STALL_CHECK_INTERVAL_MS = 25;
constexpr long IDLE_WAIT_MS = 1000;
// Where the system keeps its hashed trust store when libcurl names none.
constexpr const char* FALLBACK_SYSTEM_CA_PATH = "/etc/ssl/certs";

// libcurl's global set-up is not thread-safe and must happen once per process, before any handle;
// it is never undone, so Applications made one after another all find it in place.
void EnsureCurlGlobal()
{
    static std::once_flag s_once;
    std::call_once(s_once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// The directory of the system's trusted authorities, which stays trusted when a test or host adds a
// CA file: CURLOPT_CAINFO alone would replace the system bundle.
const std::string& SystemCaPath()
{
    static const std::string s_path = [] {
        std::string path;
        if (CURL* probe = curl_easy_init()) {
            char* found = nullptr;
            if (curl_easy_getinfo(probe, CURLINFO_CAPATH, &found) == CURLE_OK && found != nullptr) {
                path = found;
            }
            curl_easy_cleanup(probe);
        }
        return path.empty() ? std::string(FALLBACK_SYSTEM_CA_PATH) : path;
    }();
    return s_path;
}

std::string SecondsText(double seconds)
{
    char buffer[32];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof(buffer), seconds);
    return error == std::errc() ? std::string(buffer, end) : std::string("?");
}

std::string_view Trim(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
        text.remove_prefix(1);
    }
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r' || text.back() == '\n')) {
        text.remove_suffix(1);
    }
    return text;
}

// A header line that would split into two (or carry a NUL) is dropped rather than sent: request
// headers may hold values that came from outside.
bool IsSafeHeaderPart(std::string_view text)
{
    return text.find_first_of(std::string_view("\r\n\0", 3)) == std::string_view::npos;
}

bool IsValidHeaderName(std::string_view name)
{
    if (name.empty()) {
        return false;
    }
    return std::all_of(name.begin(), name.end(), [](char c) { return c > ' ' && c < 127 && c != ':'; });
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// One transfer as the network thread sees it. Made on the main thread at Send, then owned by the
// network thread until it finishes or is aborted.
struct Transfer {
    uint64_t id = 0;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::string method;
    std::string url;
    std::vector<uint8_t> body;
    NetService::Settings settings;

    std::vector<uint8_t> received;
    HeaderList responseHeaders;
    bool tooLarge = false;
    Clock::time_point lastActivity;
    curl_off_t lastUploaded = 0;
    std::shared_ptr<detail::TransferProgress> progress;
    char errorBuffer[CURL_ERROR_SIZE] = {};

    ~Transfer()
    {
        if (easy != nullptr) {
            curl_easy_cleanup(easy);
        }
        if (headers != nullptr) {
            curl_slist_free_all(headers);
        }
    }

    static size_t OnBody(char* data, size_t size, size_t count, void* user)
    {
        auto& transfer = *static_cast<Transfer*>(user);
        const size_t bytes = size * count;
        transfer.lastActivity = Clock::now();
        if (transfer.received.size() + bytes > transfer.settings.maxResponseBytes) {
            transfer.tooLarge = true;
            return CURL_WRITEFUNC_ERROR;
        }
        transfer.received.insert(transfer.received.end(), data, data + bytes);
        return bytes;
    }

    static size_t OnHeader(char* data, size_t size, size_t count, void* user)
    {
        auto& transfer = *static_cast<Transfer*>(user);
        const size_t bytes = size * count;
        transfer.lastActivity = Clock::now();
        const std::string_view line(data, bytes);
        if (line.starts_with("HTTP/")) {
            // A new status line (after an interim "100 Continue"): only the final answer's headers count.
            transfer.responseHeaders.clear();
            return bytes;
        }
        const size_t colon = line.find(':');
        if (colon == std::string_view::npos || colon == 0) {
            return bytes;
        }
        std::string name(Trim(line.substr(0, colon)));
        std::transform(name.begin(), name.end(), name.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        transfer.responseHeaders.emplace_back(std::move(name), std::string(Trim(line.substr(colon + 1))));
        return bytes;
    }

    static int OnProgress(void* user, curl_off_t downloadTotal, curl_off_t downloaded, curl_off_t, curl_off_t uploaded)
    {
        auto& transfer = *static_cast<Transfer*>(user);
        if (uploaded > transfer.lastUploaded) {
            // A large upload in progress is not a stall, though nothing comes back yet.
            transfer.lastUploaded = uploaded;
            transfer.lastActivity = Clock::now();
        }
        transfer.progress->expected.store(downloadTotal, std::memory_order_relaxed);
        transfer.progress->received.store(downloaded, std::memory_order_relaxed);
        return 0;
    }

    // Sets every option; false when libcurl refused one (the transfer then ends at once).
    bool Configure(const HeaderList& requestHeaders, bool hasBody)
    {
        easy = curl_easy_init();
        if (easy == nullptr) {
            return false;
        }
        bool ok = true;
        auto set = [&](CURLoption option, auto value) { ok = ok && curl_easy_setopt(easy, option, value) == CURLE_OK; };
        set(CURLOPT_URL, url.c_str());
        set(CURLOPT_PROTOCOLS_STR, "http,https");
        set(CURLOPT_NOSIGNAL, 1L);
        set(CURLOPT_FOLLOWLOCATION, 0L);
        set(CURLOPT_SSL_VERIFYPEER, 1L);
        set(CURLOPT_SSL_VERIFYHOST, 2L);
        if (!settings.trustedCertificates.empty()) {
            set(CURLOPT_CAINFO, settings.trustedCertificates.c_str());
            set(CURLOPT_CAPATH, SystemCaPath().c_str());
        }
        set(CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(std::max(1.0, settings.connectTimeoutSeconds * 1000.0)));
        set(CURLOPT_ERRORBUFFER, errorBuffer);
        set(CURLOPT_WRITEFUNCTION, &Transfer::OnBody);
        set(CURLOPT_WRITEDATA, static_cast<void*>(this));
        set(CURLOPT_HEADERFUNCTION, &Transfer::OnHeader);
        set(CURLOPT_HEADERDATA, static_cast<void*>(this));
        set(CURLOPT_XFERINFOFUNCTION, &Transfer::OnProgress);
        set(CURLOPT_XFERINFODATA, static_cast<void*>(this));
        set(CURLOPT_NOPROGRESS, 0L);

        bool hasContentType = false;
        for (const auto& [name, value] : requestHeaders) {
            if (!IsValidHeaderName(name) || !IsSafeHeaderPart(value)) {
                continue;
            }
            hasContentType = hasContentType || EqualsIgnoreCase(name, "content-type");
            // "Name;" is libcurl's way to send a header with an empty value.
            const std::string line = value.empty() ? name + ";" : name + ": " + value;
            headers = curl_slist_append(headers, line.c_str());
        }
        // The answer should not wait for a "100 Continue" round trip.
        headers = curl_slist_append(headers, "Expect:");

        if (method == "HEAD") {
            set(CURLOPT_NOBODY, 1L);
        } else if (method == "GET" && !hasBody) {
            set(CURLOPT_HTTPGET, 1L);
        } else {
            // Any method may carry a raw body; without one, a method other than GET still says so
            // with a zero length.
            set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
            set(CURLOPT_POSTFIELDS, body.empty() ? "" : reinterpret_cast<const char*>(body.data()));
            if (!hasContentType) {
                // Posting fields would otherwise claim a form encoding the caller never chose.
                headers = curl_slist_append(headers, "Content-Type:");
            }
            if (method != "POST") {
                set(CURLOPT_CUSTOMREQUEST, method.c_str());
            }
        }
        set(CURLOPT_HTTPHEADER, headers);
        return ok && headers != nullptr;
    }
};

struct Finished {
    uint64_t id = 0;
    int64_t responseCode = 0;
    std::string error;
    std::vector<uint8_t> downloaded;
    HeaderList responseHeaders;
};

}

struct NetService::Impl {
    explicit Impl(Application& application) : app(application) {}

    Application& app;
    Settings settings;
    NetworkReachability reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
    uint64_t nextId = 1;
    // Sent and not handed back, by transfer number (numbers grow, so this is sending order).
    std::map<uint64_t, std::shared_ptr<WebRequest>> running;

    CURLM* multi = nullptr;
    std::thread worker;

    std::mutex mutex;
    bool stopping = false;
    std::vector<std::unique_ptr<Transfer>> toAdd;
    std::vector<uint64_t> toAbort;
    std::vector<Finished> finished;  // in finishing order

    // The network thread's own.
    std::unordered_map<uint64_t, std::unique_ptr<Transfer>> active;

    // False when libcurl could not make its multi handle.
    bool EnsureWorker()
    {
        if (worker.joinable()) {
            return true;
        }
        multi = curl_multi_init();
        if (multi == nullptr) {
            return false;
        }
        worker = std::thread([this] { Run(); });
        return true;
    }

    void Wake()
    {
        if (multi != nullptr) {
            curl_multi_wakeup(multi);
        }
    }

    void Run()
    {
        for (;;) {
            std::vector<std::unique_ptr<Transfer>> adds;
            std::vector<uint64_t> aborts;
            {
                std::lock_guard lock(mutex);
                if (stopping) {
                    break;
                }
                adds.swap(toAdd);
                aborts.swap(toAbort);
            }
            for (auto& transfer : adds) {
                transfer->lastActivity = Clock::now();
                if (curl_multi_add_handle(multi, transfer->easy) != CURLM_OK) {
                    Finish(*transfer, "could not start the transfer");
                    continue;
                }
                active.emplace(transfer->id, std::move(transfer));
            }
            for (uint64_t id : aborts) {
                Drop(id);
            }

            int stillRunning = 0;
            curl_multi_perform(multi, &stillRunning);
            int queued = 0;
            while (CURLMsg* message = curl_multi_info_read(multi, &queued)) {
                if (message->msg == CURLMSG_DONE) {
                    Complete(message->easy_handle, message->data.result);
                }
            }
            CheckStalls();

            // Idle, the thread sleeps until a new transfer or an abort wakes it.
            curl_multi_poll(multi, nullptr, 0, active.empty() ? IDLE_WAIT_MS : STALL_CHECK_INTERVAL_MS, nullptr);
        }
        for (auto& [id, transfer] : active) {
            curl_multi_remove_handle(multi, transfer->easy);
        }
        active.clear();
    }

    void Complete(CURL* easy, CURLcode result)
    {
        auto found = std::find_if(active.begin(), active.end(),
                                  [easy](const auto& entry) { return entry.second->easy == easy; });
        if (found == active.end()) {
            return;
        }
        Transfer& transfer = *found->second;
        if (result == CURLE_OK) {
            long code = 0;
            curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &code);
            Finish(transfer, {}, code);
        } else if (transfer.tooLarge) {
            Finish(transfer, "response larger than " + std::to_string(transfer.settings.maxResponseBytes) + " bytes");
        } else {
            Finish(transfer, transfer.errorBuffer[0] != '\0' ? std::string(transfer.errorBuffer)
                                                             : std::string(curl_easy_strerror(result)));
        }
        Drop(transfer.id);
    }

    void CheckStalls()
    {
        const Clock::time_point now = Clock::now();
        std::vector<uint64_t> stalled;
        for (auto& [id, transfer] : active) {
            const double idleSeconds = std::chrono::duration<double>(now - transfer->lastActivity).count();
            if (idleSeconds >= transfer->settings.stallTimeoutSeconds) {
                Finish(*transfer, "Transfer stalled: nothing received for " +
                                      SecondsText(transfer->settings.stallTimeoutSeconds) + " s");
                stalled.push_back(id);
            }
        }
        for (uint64_t id : stalled) {
            Drop(id);
        }
    }

    // A transfer that ends in a transport error reports code 0 and no answer, whatever had arrived
    // before: its answer is incomplete, and a caller reading the code first must not take it as one.
    void Finish(Transfer& transfer, std::string error, long code = 0)
    {
        Finished done;
        done.id = transfer.id;
        if (error.empty()) {
            done.responseCode = code;
            done.downloaded = std::move(transfer.received);
            done.responseHeaders = std::move(transfer.responseHeaders);
        } else {
            done.error = std::move(error);
        }
        std::lock_guard lock(mutex);
        finished.push_back(std::move(done));
    }

    void Drop(uint64_t id)
    {
        auto found = active.find(id);
        if (found != active.end()) {
            curl_multi_remove_handle(multi, found->second->easy);
            active.erase(found);
        }
    }

    void Stop()
    {
        if (worker.joinable()) {
            {
                std::lock_guard lock(mutex);
                stopping = true;
            }
            Wake();
            worker.join();
        }
        toAdd.clear();
        if (multi != nullptr) {
            curl_multi_cleanup(multi);
            multi = nullptr;
        }
    }
};

NetService::NetService(Application& app) : m_impl(std::make_unique<Impl>(app))
{
    EnsureCurlGlobal();
}

NetService::~NetService()
{
    m_impl->Stop();
    // Taken out first: a completion's captures may hold other requests, whose ends must not touch
    // the map while it is walked.
    auto running = std::move(m_impl->running);
    for (auto& [id, request] : running) {
        request->m_state->EndWithError("aborted");
    }
}

void NetService::Configure(const Settings& settings)
{
    // A time-out of zero or less would end every transfer at once; such a value keeps the default.
    const Settings defaults;
    m_impl->settings = settings;
    if (!(settings.connectTimeoutSeconds > 0.0)) {
        m_impl->settings.connectTimeoutSeconds = defaults.connectTimeoutSeconds;
    }
    if (!(settings.stallTimeoutSeconds > 0.0)) {
        m_impl->settings.stallTimeoutSeconds = defaults.stallTimeoutSeconds;
    }
}

const NetService::Settings& NetService::CurrentSettings() const
{
    return m_impl->settings;
}

NetworkReachability NetService::Reachability() const
{
    return m_impl->reachability;
}

void NetService::SetReachability(NetworkReachability reachability)
{
    m_impl->reachability = reachability;
}

int NetService::RunningCount() const
{
    return static_cast<int>(m_impl->running.size());
}

void NetService::Start(std::shared_ptr<WebRequest> request)
{
    WebRequest::State& state = *request->m_state;
    auto transfer = std::make_unique<Transfer>();
    transfer->id = m_impl->nextId++;
    transfer->method = state.method;
    transfer->url = state.url;
    transfer->body = std::move(state.body);
    transfer->settings = m_impl->settings;
    transfer->progress = std::make_shared<detail::TransferProgress>();

    state.service = this;
    state.transferId = transfer->id;
    state.liveProgress = transfer->progress;
    m_impl->running.emplace(transfer->id, std::move(request));

    if (!transfer->Configure(state.requestHeaders, state.hasBody) || !m_impl->EnsureWorker()) {
        Finished refused;
        refused.id = transfer->id;
        refused.error = "could not set up the transfer";
        std::lock_guard lock(m_impl->mutex);
        m_impl->finished.push_back(std::move(refused));
        return;
    }
    {
        std::lock_guard lock(m_impl->mutex);
        m_impl->toAdd.push_back(std::move(transfer));
    }
    m_impl->Wake();
}

void NetService::AbortTransfer(uint64_t transferId)
{
    if (m_impl->running.erase(transferId) == 0) {
        return;
    }
    {
        std::lock_guard lock(m_impl->mutex);
        m_impl->toAbort.push_back(transferId);
    }
    m_impl->Wake();
}

void NetService::SampleInput()
{
    std::vector<Finished> finished;
    {
        std::lock_guard lock(m_impl->mutex);
        finished.swap(m_impl->finished);
    }
    for (auto& [id, request] : m_impl->running) {
        WebRequest::State& state = *request->m_state;
        if (state.liveProgress) {
            const int64_t expected = state.liveProgress->expected.load(std::memory_order_relaxed);
            const int64_t received = state.liveProgress->received.load(std::memory_order_relaxed);
            state.progress = expected > 0 ? std::min(1.0f, static_cast<float>(received) / expected) : 0.0f;
        }
    }
    for (Finished& done : finished) {
        auto found = m_impl->running.find(done.id);
        if (found == m_impl->running.end()) {
            continue;  // aborted after it finished
        }
        std::shared_ptr<WebRequest> request = std::move(found->second);
        m_impl->running.erase(found);
        WebRequest::State& state = *request->m_state;
        state.done = true;
        state.responseCode = done.responseCode;
        state.error = std::move(done.error);
        state.downloaded = std::move(done.downloaded);
        state.responseHeaders = std::move(done.responseHeaders);
        state.progress = 1.0f;
        state.service = nullptr;
        state.liveProgress.reset();
        WebRequest::Completion completion = std::move(state.completion);
        state.completion = nullptr;
        if (!completion) {
            continue;
        }
        try {
            completion(*request);
        } catch (const std::exception& error) {
            m_impl->app.ReportError(std::string("Web request completion threw: ") + error.what());
        } catch (...) {
            m_impl->app.ReportError("Web request completion threw");
        }
    }
}

}
