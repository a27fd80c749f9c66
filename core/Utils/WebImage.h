#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/Utils/ProgressResponse.h"
#include "core/Utils/TimeUtils.h"

namespace Platform
{
class Texture2D;
}

namespace QVCore::Utils
{

// Images fetched by URL for the interface, looked up in three places: a memory table of weakly
// held textures, a copy on disk in the temporary cache directory ("/CACHE" + the decimal URL hash)
// that stays fresh for a while, and a download. Its state belongs to the current application, so
// every test starts empty. Main thread only.
//
// Contracts:
// - A request needs a cancel key; one made without (empty) is dropped and never calls back.
// - A request is registered under (cancel key, URL hash) when it is made. Every progress, success
//   and failure callback runs only while that registration holds, and the first of two requests for
//   one URL under one key to finish takes the registration, so the other never calls back.
//   `CancelRequest` drops a key's registrations: nothing made under it calls back again, while a
//   download or disk load already running still fills the memory table and the disk copy.
// - A texture still held elsewhere is handed back within the call, with `isCached` true.
// - Only http and https URLs are fetched; any other ends in the failure callback within the call.
// - Disk reads and writes run from routines on the process-wide routine host, at most
//   MAX_IO_OPERATIONS_PER_FRAME at a time; a failed read or write gives its slot back. A disk copy
//   that cannot be read or decoded is downloaded again.
// - Callbacks that throw are caught and reported to the application.
class WebImage
{
public:
    static constexpr std::int32_t DEFAULT_CACHE_TIMEOUT = 4320;  // seconds a disk copy stays fresh, at least
    static constexpr std::int32_t MAX_IO_OPERATIONS_PER_FRAME = 5;
    static constexpr const char* TIMEOUT_ERROR = "timeout";

    // What a success callback receives.
    struct ServerImage
    {
        std::shared_ptr<Platform::Texture2D> texture;
        bool isCached = false;  // it came from the memory table
    };

    // An entry of the memory table.
    struct CacheImage
    {
        std::weak_ptr<Platform::Texture2D> weakReference;
        bool isCached = false;
        UtcDateTime timeStamp;
    };

    using SuccessCallback = std::function<void(const ServerImage& image)>;
    using FailedCallback = std::function<void(const std::string& error)>;
    using ProgressCallback = std::function<void(const ProgressResponse& progress)>;

    WebImage() = delete;

    // `requestTimeout` in seconds of scaled time, -1 (any negative value) for none. The success
    // callback must be given; a request without one does nothing.
    static void Request(const std::string& url, SuccessCallback successCallback, FailedCallback failedCallback,
                        ProgressCallback progressCallback, const std::string& cancelKey, float requestTimeout = -1.0f);
    static void CancelRequest(const std::string& key);
    // A prefix for relative URLs (those that do not contain "http"); empty for none.
    static void SetPrefixURL(const std::string& prefix);
    // Empties the memory table.
    static void ClearCache();

    // Whether the address uses http or https (in any case), the only schemes fetched.
    static bool IsWebAddress(std::string_view url);
    // The stable 64-bit hash of the whole URL that keys both caches (FNV-1a).
    static std::uint64_t GetHashCodeInt64(const std::string& url);
    // The disk copy of the URL with this hash; empty without an application.
    static std::filesystem::path CacheFilePath(std::uint64_t urlHash);
    // Seconds a disk copy stays fresh: the larger of DEFAULT_CACHE_TIMEOUT and the remote
    // timeout (milliseconds, integer-divided by 1000), or DEFAULT_CACHE_TIMEOUT without one.
    static std::int64_t CacheFreshnessLimitSeconds(std::optional<std::int64_t> remoteTimeoutMilliseconds);
    // The remote settings' image-cache timeout (`webImageSettings.imageCacheTimeout`) in
    // milliseconds; none without a settings document in force or without that block.
    static std::optional<std::int64_t> RemoteCacheTimeoutMilliseconds();

    // For diagnostics and tests: registered (key, hash) pairs, memory-table entries, and the disk
    // operations under way.
    static std::size_t PendingRequestCount();
    static std::size_t MemoryTableSize();
    static std::int32_t IOOperationsInProgress();
};

}
