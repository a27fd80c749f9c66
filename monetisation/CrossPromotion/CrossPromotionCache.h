#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Routine.h"

namespace QVCrossPromotion::CrossPromotion
{

// The promo videos downloaded into the persistent data directory and the index of what is there.
// The index file is JSON, replaced atomically on every change and checked whole when read: a file
// that is unreadable in any part reads as an empty index. Video file names are built from the MD5
// of the URL and a short extension of letters and digits, so no outside text reaches a path.
// Main thread only.
class CrossPromotionCache
{
public:
    static constexpr std::int64_t MIN_EXPIRE_TIME_SECONDS = 259200;
    static constexpr std::string_view LIST_PATH = "/crossPromoCachedList";
    static constexpr std::string_view VIDEO_PATH = "/crossPromoCachedVideo";
    static constexpr std::size_t MAX_FORMAT_LENGTH = 8;

    struct CPCacheData
    {
        std::string URL;
        std::int64_t timeStamp = 0;  // epoch seconds of the download or of the last request to cache it
        std::string format;          // file extension without the dot

        bool operator==(const CPCacheData&) const = default;
    };

    // `dataDirectory` empty: the current application's persistent data directory at each use.
    explicit CrossPromotionCache(std::filesystem::path dataDirectory = {});

    void Init() { LoadListFromDisk(); }
    // Replaces the list with the index file's when the file exists; a file that cannot be read
    // empties the list and is logged.
    void LoadListFromDisk();
    void SaveListToDisk() const;

    // Starts a download unless the URL is empty or already cached (then its stamp is refreshed).
    void CacheVideo(const std::string& url);
    bool IsVideoCached(const std::string& url, bool updateTimeStamp);
    std::optional<std::string> GetCachedVideo(const std::string& url);
    std::optional<std::string> GetVideoPath(const std::string& url) const;
    std::string ComposeVideoPath(const std::string& url, std::string_view format) const;
    void RemoveUrlFromCachedList(const std::string& url);
    void DeleteFromDisk(const std::string& url);
    void CalculateExpireDate();
    void CleanOutDates();

    const std::vector<CPCacheData>& KnownUrls() const { return m_knowUrls; }
    const std::vector<std::string>& DownloadingVideos() const { return m_downloadingVideos; }
    std::int64_t ExpireTimeSeconds() const { return m_expireTimeSeconds; }

    // The extension a video of `url` is stored under: the last extension of the URL's path (query
    // and fragment never count) when it is 1 to 8 letters and digits, else "bin".
    static std::string VideoFormat(std::string_view url);
    // The index file's text for `records`, and the records of such a text; none when the text is
    // not a well-formed index (wrong shape, a record without its three fields, an unsafe format).
    static std::string EncodeIndex(const std::vector<CPCacheData>& records);
    static std::optional<std::vector<CPCacheData>> DecodeIndex(std::string_view text);

private:
    // `alive` is the cache's token, checked before the cache is touched at every resumption.
    Platform::Routine DownloadVideo(std::weak_ptr<bool> alive, std::string url, std::string format);
    std::filesystem::path DataDirectory() const;
    std::filesystem::path ListPath() const;

    std::filesystem::path m_dataDirectory;
    std::vector<CPCacheData> m_knowUrls;
    std::vector<std::string> m_downloadingVideos;
    std::int64_t m_expireTimeSeconds = 0;
    // Held by running downloads so that one outliving the cache ends without touching it.
    std::shared_ptr<bool> m_alive;
};

}
