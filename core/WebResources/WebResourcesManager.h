#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace QVCore::WebResources
{

// A file-level cache of downloaded resources in the persistent data directory, with an index saved
// beside it. Resource files are named after the upper-case hexadecimal MD5 of their URL and a short
// alphanumeric extension taken from it, so no part of a URL ever reaches a path. The index is JSON
// (url -> {url, timeStamp, format}), replaced atomically on every save; one that cannot be read
// counts as empty. Made shared (`std::make_shared`): a download holds the manager weakly and, when
// the manager has gone, still reports to its delegate. Main thread only.
class WebResourcesManager : public std::enable_shared_from_this<WebResourcesManager>
{
public:
    static constexpr std::int64_t MIN_EXPIRE_TIME_SECONDS = 259200;  // 3 days
    static constexpr const char* CACHED_DATA_LIST_NAME = "WebResourcesCachedList";
    static constexpr const char* CACHED_RESOURCES_NAME = "WebResourcesCachedData";
    // The longest extension kept from a URL; the rest is cut.
    static constexpr std::size_t MAX_FORMAT_LENGTH = 8;
    // The extension of a URL that offers none.
    static constexpr const char* DEFAULT_FORMAT = "dat";

    struct CacheData
    {
        std::string url;
        std::int64_t timeStamp = 0;  // epoch seconds of the last download or refresh
        std::string format;          // the file extension, alphanumeric

        friend bool operator==(const CacheData&, const CacheData&) = default;
    };

    class IDelegate
    {
    public:
        virtual ~IDelegate() = default;
        virtual void GetWebResourceCacheFinished(const std::string& resourceId, bool succeeded) = 0;
    };

    // Called with (resourceId, succeeded).
    using Delegate = std::function<void(const std::string& resourceId, bool succeeded)>;

    struct Settings
    {
        // Put before every resource URL to make the address fetched (e.g. "https://cdn.example/");
        // empty: the URLs are full addresses. Only http and https addresses are fetched.
        std::string resourceHostBaseAddress;
    };

    explicit WebResourcesManager(Settings settings = {});

    // Loads the index from disk (an unreadable one reads as empty).
    void Initialise();

    // Reports (resourceId, true) when the URL is cached (refreshing its time stamp), else downloads
    // it and reports the outcome when the download ends. An empty URL reports false at once; so does
    // a URL whose download is already running.
    void CacheResource(const std::string& url, const std::string& resourceId, Delegate resourceDelegate);
    void CacheResource(const std::string& url, const std::string& resourceId,
                       std::weak_ptr<IDelegate> resourceDelegate);
    // The resource's file when it is cached and present.
    std::optional<std::filesystem::path> GetCachedResource(const std::string& url);
    // Whether the index holds the URL and its file exists; an entry whose file vanished is dropped.
    bool IsResourceCached(const std::string& url, bool updateTimeStamp);
    // Drops entries older than the expiry time from the index (their files stay on disk).
    void RemoveExpiredResources();
    void SetExpireDate(std::int64_t timeInSeconds) { m_expireTimeSeconds = timeInSeconds; }
    // Deletes the resource's file when cached and present; the entry goes at the next check.
    void DeleteFromDisk(const std::string& url);

    const std::map<std::string, CacheData>& CachedResources() const { return m_cachedResources; }
    bool IsDownloading(const std::string& url) const;

    // The extension used for a URL: the alphanumeric start of what follows the last "." of its
    // last path segment (query and fragment ignored), at most MAX_FORMAT_LENGTH characters;
    // DEFAULT_FORMAT when there is none.
    static std::string FormatOf(const std::string& url);
    // Files of the current application's persistent data directory; empty without one.
    static std::filesystem::path CachedDataListPath();
    static std::filesystem::path CachedResourcesPath();
    static std::filesystem::path ResourcePath(const std::string& url, const std::string& format);

private:
    void SaveIndex() const;
    void FinishDownload(const std::string& url, const std::string& fullAddress, const std::string& format,
                        const std::vector<std::uint8_t>* bytes);

    std::map<std::string, CacheData> m_cachedResources;
    std::vector<std::string> m_downloadingResources;
    std::int64_t m_expireTimeSeconds = MIN_EXPIRE_TIME_SECONDS;
    Settings m_settings;
};

}
