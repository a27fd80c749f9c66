#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "backend/Dynamic.h"
#include "platform/engine/Routine.h"

namespace Platform {
class WebRequest;
}

namespace QVServer::HTTP {

class Request;
class ResponseAsyncHandler;

// Header names (lower-case) and their values in the order added.
using HeaderMap = std::map<std::string, std::vector<std::string>>;

// What came back for a request's send. Made at send time and owned by its request.
class Response {
public:
    explicit Response(Request& owner) : request(&owner) {}

    // The downloaded body as UTF-8 text (ill-formed sequences become U+FFFD); empty when nothing
    // was received.
    std::string Text() const;
    // The response code; 0 when no HTTP answer arrived (no network, host not found, refused,
    // time-outs of the platform).
    int32_t status() const;
    // None without error; "HTTP/1.1 {code} {reason}" for a code of 400 or more; the platform's
    // error text for a network error.
    std::optional<std::string> message() const;

    // The standard reason phrase of an HTTP status code ("Unknown HTTP Error" for codes without one).
    static std::string_view ReasonPhrase(int32_t code);

    Request* request;
    HeaderMap headers;  // nothing fills it
};

// One send of a back-end request over the platform's asynchronous HTTP(S). The completion runs on
// the main thread, once per send, through the dispatcher "HTTPResponseCallbackDispatcher" one frame
// after the platform reports the transfer done; several finished in one frame are called back in
// the order they finished. There is no time-out, retry or cache here: the caller owns those.
//
// Requests are shared objects: make them with std::make_shared. A send keeps its request alive
// until its completion has run, so the caller need not hold it. A send of a request that no
// shared_ptr owns is refused (reported as an engine error) and never completes. Main thread only.
class Request : public std::enable_shared_from_this<Request> {
public:
    using CompletedCallback = std::function<void(Request&)>;

    static constexpr std::string_view CONTENT_TYPE_HEADER = "Content-Type";
    static constexpr std::string_view JSON_CONTENT_TYPE = "application/json";

    // No body, no headers.
    Request(std::string method, std::string uri);
    // The body is the JSON text of the table (UTF-8, no byte-order mark), with the JSON content type.
    Request(std::string method, std::string uri, const Dynamic::Table& data);
    // The body is the text unchanged, with the JSON content type.
    Request(std::string method, std::string uri, std::string_view data);
    virtual ~Request();
    Request(const Request&) = delete;
    Request& operator=(const Request&) = delete;

    // The name lower-cased and trimmed, the value trimmed; the value joins the name's list.
    void AddHeader(std::string_view name, std::string_view value);

    // Stores the callback and starts a new send (a send still running is abandoned: it neither
    // completes nor calls back). While the application quits there is no routine host, and the
    // send starts nothing.
    virtual void Send(CompletedCallback callback);

    std::optional<std::vector<uint8_t>> m_bodyRaw;
    std::unique_ptr<ResponseAsyncHandler> m_responseHandler;
    std::shared_ptr<Platform::WebRequest> webRequest;
    std::string method = "GET";
    std::string uri;
    std::unique_ptr<Response> response;
    bool useCache = false;  // kept, never read
    HeaderMap headers;
    CompletedCallback completedCallback;

private:
    friend class ResponseAsyncHandler;
    friend class ResponseCallbackDispatcher;

    // Called by the dispatcher: runs and clears the completion of the current send.
    void Complete();

    uint64_t m_sendNumber = 0;
    // The send whose finished request waits in the dispatcher's queue; 0 when none.
    uint64_t m_queuedSend = 0;
    // Where the transfer of the current send stood among all transfers when it finished; orders
    // the dispatcher's queue.
    uint64_t m_finishOrder = 0;
};

// The routine owner of one send: watches the platform request frame by frame on the routine host
// and hands the finished request to the dispatcher.
class ResponseAsyncHandler {
public:
    explicit ResponseAsyncHandler(Request& served) : request(&served) {}

    // Starts the platform request, then waits a frame at a time until it is done (success or
    // failure alike); then queues the request on the dispatcher, made on first use. `request`
    // keeps the request alive meanwhile; `sendNumber` tells a superseded send, which ends quietly.
    static Platform::Routine GetRequest(std::shared_ptr<Request> request, uint64_t sendNumber);

    Request* request;
};

}
