#include "backend/Transport/Request.h"

#include <algorithm>
#include <atomic>
#include <cctype>

#include "backend/JSON.h"
#include "backend/Transport/ResponseCallbackDispatcher.h"
#include "core/Utils/CoroutineHelper.h"
#include "platform/engine/Application.h"
#include "platform/net/WebRequest.h"

namespace QVServer::HTTP {

namespace {

std::string_view TrimSpaces(std::string_view text)
{
    auto isSpace = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!text.empty() && isSpace(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && isSpace(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

std::vector<uint8_t> Utf8Bytes(std::string_view text)
{
    return std::vector<uint8_t>(text.begin(), text.end());
}

// Numbers the transfers of every send as they finish, so that the dispatcher can call back in
// finishing order whatever order the watching routines resume in. Only the order is observable.
std::atomic<uint64_t> s_finishCounter{0};

}

Request::Request(std::string method, std::string uri) : method(std::move(method)), uri(std::move(uri)) {}

Request::Request(std::string method, std::string uri, const Dynamic::Table& data)
    : method(std::move(method)), uri(std::move(uri))
{
    // Request arguments are restricted to encodable values, so a failure here is a caller's fault;
    // the request then goes without a body rather than with a wrong one.
    if (std::optional<std::string> text = JSON::JsonEncode(Dynamic(data))) {
        m_bodyRaw = Utf8Bytes(*text);
    }
    AddHeader(CONTENT_TYPE_HEADER, JSON_CONTENT_TYPE);
}

Request::Request(std::string method, std::string uri, std::string_view data)
    : method(std::move(method)), uri(std::move(uri))
{
    m_bodyRaw = Utf8Bytes(data);
    AddHeader(CONTENT_TYPE_HEADER, JSON_CONTENT_TYPE);
}

Request::~Request()
{
    // Nothing can call a destroyed request back, so its transfer need not go on.
    if (webRequest && !webRequest->IsDone()) {
        webRequest->Abort();
    }
}

void Request::AddHeader(std::string_view name, std::string_view value)
{
    std::string key(TrimSpaces(name));
    std::transform(key.begin(), key.end(), key.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    headers[key].emplace_back(TrimSpaces(value));
}

void Request::Send(CompletedCallback callback)
{
    std::shared_ptr<Request> self = weak_from_this().lock();
    if (!self) {
        if (Platform::Application* app = Platform::Application::Current()) {
            app->ReportError("HTTP request sent without shared ownership; it cannot complete");
        }
        return;
    }
    completedCallback = std::move(callback);
    if (webRequest && !webRequest->IsDone()) {
        webRequest->Abort();
    }

    webRequest = Platform::WebRequest::Create(method, uri);
    if (m_bodyRaw) {
        webRequest->SetBody(*m_bodyRaw);
    }
    for (const auto& [name, values] : headers) {
        for (const std::string& value : values) {
            webRequest->SetRequestHeader(name, value);
        }
    }
    response = std::make_unique<Response>(*this);
    m_responseHandler = std::make_unique<ResponseAsyncHandler>(*this);
    const uint64_t sendNumber = ++m_sendNumber;
    m_finishOrder = 0;

    QVCore::Utils::CoroutineHelper* host = QVCore::Utils::CoroutineHelper::Instance();
    if (host == nullptr) {
        // No routine host while the app quits: nothing would watch the transfer, and no frame
        // would call it back.
        return;
    }
    host->Run(ResponseAsyncHandler::GetRequest(std::move(self), sendNumber));
}

void Request::Complete()
{
    // A send made after this one was queued supersedes it; the new one is queued on its own.
    if (m_queuedSend != m_sendNumber) {
        return;
    }
    m_queuedSend = 0;
    CompletedCallback callback = std::move(completedCallback);
    completedCallback = nullptr;
    if (callback) {
        callback(*this);
    }
}

Platform::Routine ResponseAsyncHandler::GetRequest(std::shared_ptr<Request> request, uint64_t sendNumber)
{
    std::shared_ptr<Platform::WebRequest> transfer = request->webRequest;
    // The platform hands finished transfers back in the order they finished; noting that order
    // here lets the dispatcher keep it.
    std::weak_ptr<Request> noted = request;
    transfer->Send([noted, sendNumber](Platform::WebRequest&) {
        if (std::shared_ptr<Request> finished = noted.lock(); finished && finished->m_sendNumber == sendNumber) {
            finished->m_finishOrder = ++s_finishCounter;
        }
    });
    while (!transfer->IsDone()) {
        co_await Platform::WaitNextFrame{};
    }
    if (request->m_sendNumber != sendNumber) {
        co_return;
    }
    if (request->m_finishOrder == 0) {
        request->m_finishOrder = ++s_finishCounter;
    }
    if (ResponseCallbackDispatcher* dispatcher = ResponseCallbackDispatcher::Singleton()) {
        request->m_queuedSend = sendNumber;
        dispatcher->requests.Enqueue(std::move(request));
    }
}

}
