/*
 * Keeps promo videos on disk together with a list of which URL is stored in which format. A
 * request through `CacheVideo` either refreshes the record's time or runs `DownloadVideo`, which
 * writes the file, then adds the record and saves the index. Lookups go through `IsVideoCached`,
 * which believes a record only while its file exists and drops it otherwise, so even a query can
 * rewrite the index. `CleanOutDates` removes entries by age. Load the index with `Init` before the
 * first request, because a save writes the whole list in memory over the file.
 */
#include "monetisation/CrossPromotion/CrossPromotionCache.h"

#include <algorithm>
#include <memory>
#include <span>

#include "backend/Dynamic.h"
#include "backend/JSON.h"
#include "core/Debugging/PlatformLog.h"
#include "core/Quorvin.h"
#include "core/Utils/CoroutineHelper.h"
#include "core/Utils/Encryption.h"
#include "core/Utils/TimeUtils.h"
#include "platform/engine/Application.h"
#include "platform/net/WebRequest.h"
#include "platform/storage/FileSystem.h"
#include "records/GameSettings/GameSettings.h"

namespace QVCrossPromotion::CrossPromotion
{

namespace
{

// An index holding another number is refused by `DecodeIndex`, so raising this makes existing
// indexes load as empty.
constexpr std::int32_t INDEX_VERSION = 1;

// The ASCII ranges are spelled out so that the locale has no say. `mp4` passes; an empty text,
// `tar.gz` (because of the dot) and nine letters fail.
bool IsSafeFormat(std::string_view format)
{
    return !format.empty() && format.size() <= CrossPromotionCache::MAX_FORMAT_LENGTH &&
           std::all_of(format.begin(), format.end(), [](char c) {
               return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
           });
}

std::int64_t NowSeconds()
{
    return QVCore::Utils::TimeUtils::GetEpochTimeSeconds();
}

}

CrossPromotionCache::CrossPromotionCache(std::filesystem::path dataDirectory)
    : m_dataDirectory(std::move(dataDirectory)), m_alive(std::make_shared<bool>(true))
{
}

std::filesystem::path CrossPromotionCache::DataDirectory() const
{
    if (!m_dataDirectory.empty())
    {
        return m_dataDirectory;
    }
    Platform::Application* app = Platform::Application::Current();
    return app != nullptr ? app->Service<Platform::FileSystem>().PersistentDataPath() : std::filesystem::path();
}

std::filesystem::path CrossPromotionCache::ListPath() const
{
    // Joined as text because `LIST_PATH` starts with a slash: the path operator `/` would take it
    // as rooted and drop the directory.
    return DataDirectory().string() + std::string(LIST_PATH);
}

std::string CrossPromotionCache::VideoFormat(std::string_view url)
{
    // A missing mark gives npos, the largest value, so the minimum is the first mark present or
    // the whole URL. `/a/clip.mp4?v=1.2` is cut to `/a/clip.mp4`, and the dot in the query cannot
    // be mistaken for an extension.
    std::string_view path = url.substr(0, std::min(url.find('?'), url.find('#')));
    if (const std::size_t scheme = path.find("://"); scheme != std::string_view::npos)
    {
        path.remove_prefix(scheme + 3);
        const std::size_t slash = path.find('/');
        // A URL with a host and no path leaves nothing here and ends as `bin`; otherwise the part
        // after the host's last dot would be taken for an extension.
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash);
    }
    if (const std::size_t slash = path.find_last_of("/\\"); slash != std::string_view::npos)
    {
        path.remove_prefix(slash + 1);
    }
    const std::size_t dot = path.rfind('.');
    if (dot == std::string_view::npos)
    {
        return "bin";
    }
    const std::string_view extension = path.substr(dot + 1);
    return IsSafeFormat(extension) ? std::string(extension) : std::string("bin");
}

std::string CrossPromotionCache::EncodeIndex(const std::vector<CPCacheData>& records)
{
    Dynamic::List list;
    list.reserve(records.size());
    for (const CPCacheData& record : records)
    {
        Dynamic::Table entry;
        entry.Set("URL", Dynamic(record.URL));
        entry.Set("timeStamp", Dynamic(record.timeStamp));
        entry.Set("format", Dynamic(record.format));
        list.push_back(Dynamic(std::move(entry)));
    }
    Dynamic::Table root;
    root.Set("version", Dynamic(INDEX_VERSION));
    root.Set("records", Dynamic(std::move(list)));
    // The fallback `{}` has no version, so `DecodeIndex` refuses it and it loads as an empty
    // index.
    return QVServer::JSON::JsonEncode(Dynamic(std::move(root))).value_or("{}");
}

std::optional<std::vector<CrossPromotionCache::CPCacheData>> CrossPromotionCache::DecodeIndex(std::string_view text)
{
    bool success = false;
    const Dynamic document = QVServer::JSON::JsonDecode(text, success);
    const Dynamic::Table* root = document.AsTable();
    if (!success || root == nullptr)
    {
        return std::nullopt;
    }
    const Dynamic* version = root->Find("version");
    const Dynamic* records = root->Find("records");
    // The version is tested as a 32-bit integer, the type `EncodeIndex` writes, while a record's
    // time stamp may be an integer of either width.
    if (version == nullptr || !version->IsInt32() || version->AsInt32() != INDEX_VERSION || records == nullptr ||
        !records->IsList())
    {
        return std::nullopt;
    }
    std::vector<CPCacheData> result;
    result.reserve(records->AsList()->size());
    for (const Dynamic& item : *records->AsList())
    {
        const Dynamic::Table* entry = item.AsTable();
        if (entry == nullptr)
        {
            return std::nullopt;
        }
        const Dynamic* url = entry->Find("URL");
        const Dynamic* stamp = entry->Find("timeStamp");
        const Dynamic* format = entry->Find("format");
        // The format is checked again although `VideoFormat` produced it, because the text comes
        // from a file and `ComposeVideoPath` puts it into a file name. One bad record rejects the
        // whole index.
        if (url == nullptr || !url->IsString() || url->AsString().empty() || stamp == nullptr || !stamp->IsInteger() ||
            format == nullptr || !format->IsString() || !IsSafeFormat(format->AsString()))
        {
            return std::nullopt;
        }
        result.push_back({std::string(url->AsString()), stamp->AsInt64(), std::string(format->AsString())});
    }
    return result;
}

void CrossPromotionCache::LoadListFromDisk()
{
    const std::filesystem::path path = ListPath();
    if (!Platform::FileSystem::Exists(path))
    {
        return;
    }
    const std::optional<std::string> text = Platform::FileSystem::ReadAllText(path);
    std::optional<std::vector<CPCacheData>> records = text ? DecodeIndex(*text) : std::nullopt;
    if (!records)
    {
        QVCore::Debugging::PlatformLog("Cross-promotion video index could not be read; starting empty");
        m_knowUrls.clear();
        return;
    }
    m_knowUrls = std::move(*records);
}

void CrossPromotionCache::SaveListToDisk() const
{
    // A failed write is only logged. The list in memory stays as it is, and the next save writes
    // all of it again.
    const Platform::FileResult result = Platform::FileSystem::WriteAllText(ListPath(), EncodeIndex(m_knowUrls));
    if (!result)
    {
        QVCore::Debugging::PlatformLog("Cross-promotion video index could not be written");
    }
}

std::string CrossPromotionCache::ComposeVideoPath(const std::string& url, std::string_view format) const
{
    // No separator follows `VIDEO_PATH`, so it is a file name prefix and not a folder: the videos
    // lie beside the index as prefix, hash, dot and format.
    return DataDirectory().string() + std::string(VIDEO_PATH) + QVCore::Utils::Encryption::CalculateMD5Hash(url) + "." +
           std::string(format);
}

// Answers from the record alone; whether the file is still there is for `IsVideoCached` to find
// out.
std::optional<std::string> CrossPromotionCache::GetVideoPath(const std::string& url) const
{
    for (const CPCacheData& record : m_knowUrls)
    {
        if (record.URL == url)
        {
            return ComposeVideoPath(url, record.format);
        }
    }
    return std::nullopt;
}

void CrossPromotionCache::RemoveUrlFromCachedList(const std::string& url)
{
    std::erase_if(m_knowUrls, [&](const CPCacheData& record) { return record.URL == url; });
    SaveListToDisk();
}

bool CrossPromotionCache::IsVideoCached(const std::string& url, bool updateTimeStamp)
{
    for (std::size_t i = 0; i < m_knowUrls.size(); ++i)
    {
        if (m_knowUrls[i].URL != url)
        {
            continue;
        }
        if (Platform::FileSystem::Exists(ComposeVideoPath(url, m_knowUrls[i].format)))
        {
            if (updateTimeStamp)
            {
                m_knowUrls[i].timeStamp = NowSeconds();
                SaveListToDisk();
            }
            return true;
        }
        // Removed behind the cache's back: every record of the URL goes, and the walk is done.
        RemoveUrlFromCachedList(url);
        return false;
    }
    return false;
}

std::optional<std::string> CrossPromotionCache::GetCachedVideo(const std::string& url)
{
    // Passing false leaves the time stamp alone, so looking a video up does not extend its life;
    // only a `CacheVideo` request does.
    if (!IsVideoCached(url, false))
    {
        return std::nullopt;
    }
    std::optional<std::string> path = GetVideoPath(url);
    return path && Platform::FileSystem::Exists(*path) ? path : std::nullopt;
}

void CrossPromotionCache::DeleteFromDisk(const std::string& url)
{
    if (std::optional<std::string> path = GetCachedVideo(url))
    {
        (void)Platform::FileSystem::Delete(*path);
    }
}

void CrossPromotionCache::CacheVideo(const std::string& url)
{
    if (url.empty() || IsVideoCached(url, true))
    {
        return;
    }
    if (QVCore::Utils::CoroutineHelper* host = QVCore::Utils::CoroutineHelper::Instance())
    {
        // The routine gets its own copies of the URL and format, since it runs on over later
        // frames when the caller's string may be gone.
        host->Run(DownloadVideo(m_alive, url, VideoFormat(url)));
    }
}

Platform::Routine CrossPromotionCache::DownloadVideo(std::weak_ptr<bool> alive, std::string url, std::string format)
{
    if (alive.expired())
    {
        co_return;
    }
    // The URL has no record until its download ends, so this list is what stops a second request
    // in the meantime from fetching it again.
    if (std::find(m_downloadingVideos.begin(), m_downloadingVideos.end(), url) != m_downloadingVideos.end())
    {
        co_return;
    }
    m_downloadingVideos.push_back(url);
    std::shared_ptr<Platform::WebRequest> request = Platform::WebRequest::Create("GET", url);
    request->Send();
    while (!request->IsDone())
    {
        co_await Platform::WaitNextFrame{};
        // The cache may have been destroyed during the wait, so the token is tested before any
        // member is used again.
        if (alive.expired())
        {
            co_return;
        }
    }
    const std::int64_t code = request->ResponseCode();
    if (request->Error().empty() && code >= 200 && code < 300)
    {
        const std::vector<std::uint8_t>& bytes = request->DownloadedBytes();
        // The record is added only once the file is written. A failed request or write leaves no
        // record, and as the URL leaves the downloading list either way, a later request tries
        // again.
        if (Platform::FileSystem::WriteAllBytes(ComposeVideoPath(url, format), std::span(bytes.data(), bytes.size())))
        {
            m_knowUrls.push_back({url, NowSeconds(), format});
            SaveListToDisk();
        }
    }
    std::erase(m_downloadingVideos, url);
}

void CrossPromotionCache::CalculateExpireDate()
{
    std::int64_t configured = 0;
    if (const auto settings = Quorvin::GetGameSettings())
    {
        if (settings->crossPromotionSettings)
        {
            configured = settings->crossPromotionSettings->videoCacheExpireTime;
        }
    }
    // The setting is in milliseconds and the result in seconds, with the minimum as a floor:
    // 604800000 gives 604800, while 1000, or 0 when there are no settings, gives 259200.
    m_expireTimeSeconds = configured >= MIN_EXPIRE_TIME_SECONDS * 1000 ? configured / 1000 : MIN_EXPIRE_TIME_SECONDS;
}

void CrossPromotionCache::CleanOutDates()
{
    CalculateExpireDate();
    const std::int64_t now = NowSeconds();
    bool removed = false;
    for (std::size_t i = m_knowUrls.size(); i-- > 0;)
    {
        // The age counts from the download or the last `CacheVideo` request, whichever is later. A
        // record exactly as old as the limit is kept.
        if (now - m_knowUrls[i].timeStamp > m_expireTimeSeconds)
        {
            DeleteFromDisk(m_knowUrls[i].URL);
            m_knowUrls.erase(m_knowUrls.begin() + static_cast<std::ptrdiff_t>(i));
            removed = true;
        }
    }
    if (removed)
    {
        SaveListToDisk();
    }
}

}
