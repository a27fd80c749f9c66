/*
 * Gives callers a handle on one HTTP transfer whose data sits in a shared State. Before sending,
 * the setters fill that State; Send then passes the request to NetService, which moves the body
 * out and later writes the answer back in its SampleInput. The getters just read the State, so
 * they need no lock on the main thread.
 */
#include "platform/net/WebRequest.h"

#include "platform/engine/Application.h"
#include "platform/net/NetService.h"
#include "platform/net/detail/WebRequestState.h"

namespace Platform {

std::shared_ptr<WebRequest> WebRequest::Create(std::string method, std::string url)
{
    auto state = std::make_shared<State>();
    state->method = std::move(method);
    state->url = std::move(url);
    // The constructor is private, which std::make_shared could not call, hence the plain new.
    return std::shared_ptr<WebRequest>(new WebRequest(std::move(state)));
}

WebRequest::WebRequest(std::shared_ptr<State> state) : m_state(std::move(state)) {}

WebRequest::~WebRequest() = default;

const std::string& WebRequest::Method() const
{
    return m_state->method;
}

const std::string& WebRequest::Url() const
{
    return m_state->url;
}

void WebRequest::SetRequestHeader(const std::string& name, const std::string& value)
{
    if (m_state->sent || m_state->done) {
        return;
    }
    // Nothing is checked here; Transfer::Configure skips unfit names and values when the transfer
    // starts.
    m_state->requestHeaders.emplace_back(name, value);
}

void WebRequest::SetBody(std::vector<uint8_t> body)
{
    if (m_state->sent || m_state->done) {
        return;
    }
    m_state->body = std::move(body);
    // Set even for an empty vector, so a GET given an empty body takes the upload branch in
    // Transfer::Configure.
    m_state->hasBody = true;
}

void WebRequest::Send(Completion completion)
{
    if (m_state->sent || m_state->done) {
        return;
    }
    m_state->sent = true;
    Application* app = Application::Current();
    if (app == nullptr) {
        // No frame will ever hand an answer back, so the request ends here, silently.
        m_state->EndWithError("no application to run the transfer");
        return;
    }
    m_state->completion = std::move(completion);
    // The shared pointer goes into the service's running map, which keeps the request alive until
    // hand-back or abort.
    app->Service<NetService>().Start(shared_from_this());
}

void WebRequest::Abort()
{
    if (m_state->done) {
        return;
    }
    if (m_state->service != nullptr) {
        // Once the id has left the running map, SampleInput skips a result already queued for it.
        m_state->service->AbortTransfer(m_state->transferId);
    }
    m_state->EndWithError("aborted");
}

bool WebRequest::IsSent() const
{
    return m_state->sent;
}

bool WebRequest::IsDone() const
{
    return m_state->done;
}

int64_t WebRequest::ResponseCode() const
{
    return m_state->responseCode;
}

const std::string& WebRequest::Error() const
{
    return m_state->error;
}

const std::vector<uint8_t>& WebRequest::DownloadedBytes() const
{
    return m_state->downloaded;
}

std::string WebRequest::DownloadedText() const
{
    return std::string(m_state->downloaded.begin(), m_state->downloaded.end());
}

const std::vector<std::pair<std::string, std::string>>& WebRequest::ResponseHeaders() const
{
    return m_state->responseHeaders;
}

float WebRequest::DownloadProgress() const
{
    // While running, 50 of 200 bytes reads as 0.25.
    return m_state->done ? 1.0f : m_state->progress;
}

}
