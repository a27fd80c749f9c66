#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/net/WebRequest.h"

namespace Platform {

namespace detail {

// Bytes received and expected (0: unknown), written by the network thread while a transfer runs
// and read by the main thread once per frame.
struct TransferProgress {
    std::atomic<int64_t> received{0};
    std::atomic<int64_t> expected{0};
};

}

// Everything a WebRequest is. Main thread only; the network thread works on its own copy of what
// it needs (see NetService.cpp), so nothing here is shared across threads but `progress`.
struct WebRequest::State {
    std::string method;
    std::string url;
    std::vector<std::pair<std::string, std::string>> requestHeaders;
    std::vector<uint8_t> body;
    bool hasBody = false;

    bool sent = false;
    bool done = false;
    int64_t responseCode = 0;
    std::string error;
    std::vector<uint8_t> downloaded;
    std::vector<std::pair<std::string, std::string>> responseHeaders;
    float progress = 0.0f;
    Completion completion;

    // While the transfer runs: the service that runs it and its number there.
    NetService* service = nullptr;
    uint64_t transferId = 0;
    std::shared_ptr<detail::TransferProgress> liveProgress;

    // Ends the request without an answer (aborts, teardown, no network service).
    void EndWithError(std::string text)
    {
        done = true;
        responseCode = 0;
        error = std::move(text);
        downloaded.clear();
        responseHeaders.clear();
        progress = 1.0f;
        completion = nullptr;
        service = nullptr;
        liveProgress.reset();
    }
};

}
