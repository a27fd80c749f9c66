#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Platform {

class NetService;

// One asynchronous HTTP(S) transfer. Made with `Create`, given its headers and body, then sent once.
// The transfer runs in the background; what the caller sees (done, code, bytes, progress) changes
// only at the start of a frame, on the main thread, so that a routine polling it frame by frame
// reads the same answers in every run. Main thread only.
//
// A transfer that connects to nothing within the connect time-out, or receives nothing for the
// stall time-out, ends with response code 0 and an error text, so no transfer hangs for ever.
// TLS peer and host names are always verified for https. Redirects are not followed: a 3xx is the
// answer. Only http and https addresses are fetched.
//
// A request left by its caller after Send still runs and completes: the network service holds it
// until it is handed back.
class WebRequest : public std::enable_shared_from_this<WebRequest> {
public:
    using Completion = std::function<void(WebRequest&)>;

    // Method as given ("GET", "POST", "PUT", "HEAD", ...); the URL complete, query included.
    static std::shared_ptr<WebRequest> Create(std::string method, std::string url);
    ~WebRequest();
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;

    const std::string& Method() const;
    const std::string& Url() const;

    // Before Send (ignored after): headers in the order set (one line each, a name may repeat) and
    // the raw body, sent for any method (none: no upload). A header whose name is not a token or
    // whose value holds a line break is dropped, so outside text cannot add header lines. A body
    // without a "Content-Type" header goes without one.
    void SetRequestHeader(const std::string& name, const std::string& value);
    void SetBody(std::vector<uint8_t> body);

    // Starts the transfer on the current application's network service, with the settings it has
    // now. `completion`, when given, runs on the main thread in the frame the request becomes done
    // (after `IsDone` turns true); one that throws is reported to the application's error sink. A
    // second Send, or a Send after Abort, does nothing. Without a current application the request
    // ends at once with an error text and its completion never runs.
    void Send(Completion completion = {});
    // Ends a transfer still running (or not yet sent): it becomes done with code 0 and the error
    // "aborted", and its completion does not run, even when the transfer had already finished in
    // the background.
    void Abort();

    bool IsSent() const;
    bool IsDone() const;
    // 0 until an HTTP status line arrived (no network, refused, host not found, time-outs), and 0
    // for every transfer that ended in a transport error, whatever had arrived before: its answer
    // is incomplete. Body and headers are then empty too.
    int64_t ResponseCode() const;
    // Empty without error; the transport's text for a network error. An HTTP status of 400 or
    // more is no transport error (the caller reads the code).
    const std::string& Error() const;
    const std::vector<uint8_t>& DownloadedBytes() const;
    std::string DownloadedText() const;
    // Response headers, names lower-case, in arrival order.
    const std::vector<std::pair<std::string, std::string>>& ResponseHeaders() const;
    // 0 to 1; 1 once done. Unknown lengths report 0 until done.
    float DownloadProgress() const;

    struct State;

private:
    explicit WebRequest(std::shared_ptr<State> state);
    std::shared_ptr<State> m_state;
    friend class NetService;
};

}
