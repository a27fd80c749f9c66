// Server: what happens to an answer (status codes that steer the queue, the two decodes on worker
// threads, retries, time-outs, errors).

#include <memory>
#include <string>
#include <utility>

#include "backend/Cache/ResponseObjectHandler.h"
#include "backend/Cache/ServerCache.h"
#include "backend/JSON.h"
#include "backend/Queue/Server.h"
#include "backend/Queue/ServerGuard.h"
#include "backend/Transport/Request.h"
#include "backend/UI/PopupForceUpgrade.h"
#include "core/Utils/TimeUtils.h"
#include "core/Utils/WaitForThreadedTask.h"
#include "platform/engine/Application.h"
#include "platform/storage/PreferenceStore.h"

namespace QVServer::Server {
namespace {

// Decodes one JSON text on a worker thread; the routine waits frame by frame.
struct Decode {
    // Shared with the worker's lambda, which keeps the value alive for writing even if the waiting
    // routine is destroyed first.
    std::shared_ptr<Dynamic> result = std::make_shared<Dynamic>();
};

}

bool Server::CheckStatusCodeSuccess(int32_t statusCode)
{
    return statusCode == REQUEST_SUCCESS || statusCode == CREATE_SUCCESS || statusCode == UPDATE_SUCCESS ||
           statusCode == AUTH_SUCCESS;
}

// Once this has run, the response time-out can no longer end the item, so the decodes that follow
// are not limited by it.
void Server::StopTimeout(QueueItem& item)
{
    item.timeoutRoutine.Stop();
    item.timeoutRoutine = Platform::RoutineHandle();
}

// Carries one answer from transport to callbacks. Checks run from cheap to costly: item state,
// foreign request, paused queue, known status codes, then the outer and the inner decode. The
// server is held weakly across the waits, and both it and the item's status are checked again
// after each one, because either may have changed in the meantime.
Platform::Routine Server::ProcessResponseRecieved(std::weak_ptr<Server> self, std::shared_ptr<HTTP::Request> request,
                                                  std::shared_ptr<QueueItem> item)
{
    std::shared_ptr<Server> server = self.lock();
    if (!server) {
        co_return;
    }
    server->StopTimeout(*item);
    // An item that ended meanwhile (its time-out fired) has had its one answer.
    if (item->status != QueueStatus::IN_PROGRESS) {
        co_return;
    }
    // A request without a response object reads as status 0 with an empty body, which
    // CheckServerKnownErrors treats as "nothing arrived".
    const int32_t status = request->response ? request->response->status() : 0;
    std::string body = request->response ? request->response->Text() : std::string();
    const std::optional<std::string> message = request->response ? request->response->message() : std::nullopt;

    // A request to another service is judged by its HTTP status alone: its body is not decoded, it
    // is not retried here, and its finished callbacks receive a null handler.
    if (!IsTarnicRequest(*item->request)) {
        if (CheckStatusCodeSuccess(status)) {
            item->status = QueueStatus::FINISHED;
            ++server->m_traffic.success;
            server->CallFinished(*item, nullptr);
        } else {
            Dynamic::Table error;
            error.Set("code", Dynamic(status));
            server->QueueItemError(*item, error);
        }
        co_return;
    }
    // An answer that arrives while the queue is paused is dropped undecoded and its item marked
    // for repeat. The retry is forced, so a pause cannot fail the item for having too many
    // retries.
    if (server->m_queuePaused) {
        server->RetryQueueItem(*item, true);
        co_return;
    }
    if (server->CheckServerKnownErrors(status, body, *item)) {
        co_return;
    }
    // Releases the strong reference before the wait; holding it would keep the server alive for as
    // long as the decode runs.
    server.reset();

    Decode outer;
    {
        QVCore::Utils::WaitForThreadedTask task(
            [result = outer.result, text = std::move(body)] { *result = JSON::JsonDecode(text); });
        co_await task;
    }
    server = self.lock();
    if (!server || item->status != QueueStatus::IN_PROGRESS) {
        co_return;
    }
    const OuterDocument outerDocument = ReadOuterDocument(*outer.result);
    if (outerDocument.kind == OuterDocument::Kind::NotTable) {
        // The body gave no table, so the HTTP status and its message are the best description
        // left.
        server->QueueItemError(*item, MakeErrorTable(status, message));
        co_return;
    }
    if (outerDocument.kind == OuterDocument::Kind::Message) {
        // Here the code comes from the body's own "status" and not from HTTP: a 500 answer whose
        // body has status 42 reports 42.
        server->QueueItemError(*item, MakeErrorTable(outerDocument.code, outerDocument.status));
        co_return;
    }
    server.reset();

    Decode inner;
    {
        QVCore::Utils::WaitForThreadedTask task(
            [result = inner.result, text = outerDocument.responseText] { *result = JSON::JsonDecode(text); });
        co_await task;
    }
    server = self.lock();
    if (!server || item->status != QueueStatus::IN_PROGRESS) {
        co_return;
    }
    server->HandleInnerDocument(*inner.result, *item);
}

// Ends an item from its decoded inner document. The steps depend on their order: the clock offset
// is taken from error answers too, the freeze check precedes any cache work, and the cache is
// updated before the callbacks run.
void Server::HandleInnerDocument(const Dynamic& inner, QueueItem& item)
{
    const InnerDocument document = ReadInnerDocument(inner);
    if (document.kind == InnerDocument::Kind::Unusable) {
        QueueItemError(item, MakeErrorTable(NO_CODE_RETURNED, document.message));
        return;
    }
    if (document.time) {
        // Server time minus local time, in milliseconds: a server time of 1,000,500 against a
        // local 1,000,000 gives 500, to be added to the local clock. An answer without a time
        // keeps the previous offset.
        m_lastServerTimeOffset = *document.time - QVCore::Utils::TimeUtils::GetEpochTimeMills();
    }
    const Dynamic& resources = inner["resources"];
    if (document.kind == InnerDocument::Kind::Error) {
        Dynamic::Table error = MakeErrorTable(document.code, document.message);
        // The error callbacks also get the answer's resources, so they can read details beyond
        // code and message.
        error.Set("resources", resources);
        QueueItemError(item, error);
        return;
    }
    item.status = QueueStatus::FINISHED;
    const Dynamic* extraData = resources.Find("extra_data");
    // Anything but a table under "extra_data" is passed as null, which reads as not frozen.
    const bool frozen = ShouldFreezeRequests(extraData != nullptr && extraData->IsTable() ? extraData : nullptr);
    if (frozen && !item.request->ignoreFrozenRequestsFlag) {
        return;
    }
    // The cached copy goes before the handler is created, so the handler is built against a cache
    // that no longer holds the old object.
    if (item.dependantObject && m_serverCache) {
        if (const std::optional<std::string> id = item.dependantObject->GetObjectID()) {
            m_serverCache->RemoveObject(*id);
        }
    }
    std::shared_ptr<ResponseObjectHandler> handler;
    // Without a cache the handler stays null, and the finished callbacks must cope with that.
    if (m_serverCache) {
        handler = m_serverCache->CreateObjectHandler(*resources.AsTable(), item);
        const std::optional<CacheSearchCriteria>& hitSearch = item.request->hitCacheSearch;
        if (handler && hitSearch && hitSearch->includeInServerResponse) {
            handler->SearchCache(hitSearch, item.request->helperCacheSearch);
        }
    }
    ++m_traffic.success;
    CallFinished(item, handler);
}

// Handles the statuses that steer the queue itself. True means the answer is dealt with and must
// not be decoded; false lets the caller go on to the body.
bool Server::CheckServerKnownErrors(int32_t status, const std::string& body, QueueItem& item)
{
    if (status == 0 && body.empty()) {
        // Nothing arrived (refused, dropped, stalled past the platform's limits): resent a bounded
        // number of times, then the callers hear "Max retries exceeded" instead of waiting for ever.
        RetryQueueItem(item, false);
        return true;
    }
    switch (status) {
    case PROCESSING:
        ProcessProcessing();
        RetryQueueItem(item, true);
        return true;
    case LIVE_REDIRECT_ERROR:
        ProcessRedirect();
        RetryQueueItem(item, true);
        return true;
    case VERSION_ERROR:
        ProcessUpdateAvailable();
        return true;
    case MAINTENANCE_ERROR:
    case SOFT_SERVER_MAINTENANCE:
        m_queuePaused = true;
        RetryQueueItem(item, true);
        return true;
    case LOCKED:
        m_queuePaused = true;
        return true;
    default:
        return false;
    }
}

// Marks the item for a resend or fails it. Forced retries raise numRetries as well, so they use up
// the allowance of later unforced ones. An item with a dependantObject is repeated whatever its
// count.
void Server::RetryQueueItem(QueueItem& queueItem, bool forceRetry)
{
    if (forceRetry || queueItem.numRetries < MAX_RETRIES || queueItem.dependantObject) {
        queueItem.status = QueueStatus::REPEAT;
        ++queueItem.numRetries;
        ++m_traffic.retried;
        return;
    }
    QueueItemError(queueItem, MakeErrorTable(NETWORK_LOSS, std::string("Max retries exceeded")));
}

void Server::QueueItemError(QueueItem& queueItem, const Dynamic::Table& error)
{
    queueItem.status = QueueStatus::ERROR;
    ++m_traffic.error;
    CallErrors(queueItem, error);
}

void Server::CallErrors(const QueueItem& item, const Dynamic::Table& error)
{
    // A copy: a callback may queue a request that joins or replaces this item.
    const std::vector<QueueCallbacks> callbacks = item.callbacks;
    for (const QueueCallbacks& waiting : callbacks) {
        GuardCallback("error", [&] {
            if (waiting.error) {
                waiting.error(error);
            }
        });
    }
}

// Works on a copy of the callbacks for the same reason as CallErrors, and wraps each call in its
// own GuardCallback. Callers set the item's final status beforehand, so a callback sees a finished
// item.
void Server::CallFinished(QueueItem& item, const std::shared_ptr<ResponseObjectHandler>& handler)
{
    const std::vector<QueueCallbacks> callbacks = item.callbacks;
    for (const QueueCallbacks& waiting : callbacks) {
        GuardCallback("finished", [&] {
            if (waiting.finished) {
                waiting.finished(handler);
            }
        });
    }
}

// Besides answering, this rewrites the stored flag: a later successful answer without
// "freeze_requests" lifts the freeze. The presence of the key counts, not its value.
bool Server::ShouldFreezeRequests(const Dynamic* extraData)
{
    m_authDetails.freezeRequests = extraData != nullptr && extraData->Contains("freeze_requests");
    return m_authDetails.freezeRequests;
}

// Waits in real seconds and then ends the item, unless an answer or something else has already
// moved it out of IN_PROGRESS.
Platform::Routine Server::TimeoutRequest(std::weak_ptr<Server> self, std::shared_ptr<QueueItem> item)
{
    co_await Platform::WaitRealSeconds{item->responseTimeout};
    std::shared_ptr<Server> server = self.lock();
    if (!server || item->status != QueueStatus::IN_PROGRESS) {
        co_return;
    }
    // This routine is the one the handle refers to and is about to end, so the handle is cleared
    // without a Stop.
    item->timeoutRoutine = Platform::RoutineHandle();
    item->status = QueueStatus::TIMEOUT;
    ++server->m_traffic.timedOut;
    server->CallErrors(*item, MakeErrorTable(REQUEST_TIMEOUT, std::string("Max specified timeout reached")));
}

void Server::ProcessProcessing()
{
    m_queuePaused = true;
    // Stopping the earlier ticker restarts the pause: with two such answers in a row, the queue
    // resumes a full PROCESSING_PAUSE_SECONDS after the second.
    m_processingPauseRoutine.Stop();
    m_processingPauseRoutine = RunRoutine(ProcessingPauseTicker(weak_from_this()));
}

Platform::Routine Server::ProcessingPauseTicker(std::weak_ptr<Server> self)
{
    co_await Platform::WaitRealSeconds{PROCESSING_PAUSE_SECONDS};
    if (std::shared_ptr<Server> server = self.lock()) {
        server->m_queuePaused = false;
    }
}

// Moves one step along LIVE, UAT, STAGING; in other environments the step changes nothing. The URL
// is set after the step and before the hashes are cleared, so the next signature covers the new
// address.
void Server::ProcessRedirect()
{
    m_queuePaused = true;
    if (m_currentEnviroment == ServerEnviromentID::LIVE) {
        m_currentEnviroment = ServerEnviromentID::UAT;
    } else if (m_currentEnviroment == ServerEnviromentID::UAT) {
        m_currentEnviroment = ServerEnviromentID::STAGING;
    }
    StoreEnviroment();
    SetURLForEnviroment();
    // The request data carries the URL, which may have changed: every waiting back-end request is
    // signed again at its next send, so its signature matches what it sends.
    for (auto& [key, queued] : m_requestQueue) {
        if (IsTarnicRequest(*queued->request)) {
            queued->request->requestHash.reset();
        }
    }
    m_queuePaused = false;
}

void Server::ProcessUpdateAvailable()
{
    m_queuePaused = true;
    if (!m_forceUpgradeTemplate.empty()) {
        UI::PopupForceUpgrade::Show(m_forceUpgradeTemplate);
    }
}

}
