/*
 * Downloads files into a folder of the persistent data directory and keeps an index of URL,
 * last-use time and format, which is written back as JSON when it changes. CacheResource answers
 * from the index or starts a download, whose completion goes through FinishDownload to store the
 * file and then its entry. Initialise replaces the table in memory with the saved index, so it
 * belongs before other use. The manager must be owned by a shared_ptr, because a completion
 * reaches it through weak_from_this.
 */
#include "core/WebResources/WebResourcesManager.h"

#include <algorithm>
#include <utility>

#include "backend/Dynamic.h"
#include "core/Debugging/Debugger.h"
#include "core/Debugging/SharedSystems.h"
#include "core/Utils/Encryption.h"
#include "core/Utils/JsonSerializer.h"
#include "core/Utils/TimeUtils.h"
#include "core/Utils/WebImage.h"
#include "core/Utils/WebImageCallbacks.h"
#include "platform/engine/Application.h"
#include "platform/net/WebRequest.h"
#include "platform/storage/FileSystem.h"

namespace QVCore::WebResources
{

namespace
{

// An index larger than this is no index this manager wrote.
constexpr std::uint64_t MAX_INDEX_BYTES = 16u * 1024u * 1024u;

// These names are the on-disk format. Initialise skips an entry without an integer time stamp or a
// string format, so renaming either key would drop the entries of existing indexes.
constexpr const char* KEY_URL = "url";
constexpr const char* KEY_TIME_STAMP = "timeStamp";
constexpr const char* KEY_FORMAT = "format";

bool IsAsciiAlphanumeric(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

void Report(const WebResourcesManager::Delegate& resourceDelegate, const std::string& resourceId, bool succeeded)
{
    Utils::detail::InvokeReported("Web resource delegate", resourceDelegate, resourceId, succeeded);
}

std::filesystem::path PersistentPath()
{
    Platform::Application* app = Platform::Application::Current();
    return app != nullptr ? app->Service<Platform::FileSystem>().PersistentDataPath() : std::filesystem::path();
}

}

WebResourcesManager::WebResourcesManager(Settings settings) : m_settings(std::move(settings)) {}

std::filesystem::path WebResourcesManager::CachedDataListPath()
{
    // An empty root is passed on as it is; appending the name would turn it into a relative path
    // that callers could no longer recognise as missing.
    std::filesystem::path root = PersistentPath();
    return root.empty() ? root : root / CACHED_DATA_LIST_NAME;
}

std::filesystem::path WebResourcesManager::CachedResourcesPath()
{
    std::filesystem::path root = PersistentPath();
    return root.empty() ? root : root / CACHED_RESOURCES_NAME;
}

// The name comes from the URL as the caller gave it, without the host base address, so a change of
// host leaves cached files valid.
std::filesystem::path WebResourcesManager::ResourcePath(const std::string& url, const std::string& format)
{
    std::filesystem::path folder = CachedResourcesPath();
    return folder.empty() ? folder : folder / (Utils::Encryption::CalculateMD5Hash(url) + "." + format);
}

// For "img/a.tar.gz?v=2" the query is cut, the last segment is "a.tar.gz", and the text after its
// last dot gives "gz".
std::string WebResourcesManager::FormatOf(const std::string& url)
{
    std::string_view path(url);
    // Cut first, so that dots and slashes inside a query or fragment cannot be taken for part of
    // the path.
    path = path.substr(0, path.find_first_of("?#"));
    if (const std::size_t scheme = path.find("://"); scheme != std::string_view::npos)
    {
        // The host's own dots are no extension.
        const std::size_t pathStart = path.find('/', scheme + 3);
        // An address with a host and no path becomes empty here and ends with DEFAULT_FORMAT.
        path = pathStart == std::string_view::npos ? std::string_view() : path.substr(pathStart);
    }
    // Dots in folder names do not count: "v1.2/logo" is reduced to "logo", which has no extension.
    if (const std::size_t segment = path.find_last_of("/\\"); segment != std::string_view::npos)
    {
        path.remove_prefix(segment + 1);
    }
    const std::size_t dot = path.rfind('.');
    std::string format;
    if (dot != std::string_view::npos)
    {
        for (const char c : path.substr(dot + 1))
        {
            // Stops at the first other character instead of skipping it, so "png_large" gives
            // "png"; longer extensions are cut at MAX_FORMAT_LENGTH.
            if (!IsAsciiAlphanumeric(c) || format.size() == MAX_FORMAT_LENGTH)
            {
                break;
            }
            format.push_back(c);
        }
    }
    return format.empty() ? std::string(DEFAULT_FORMAT) : format;
}

void WebResourcesManager::Initialise()
{
    m_cachedResources.clear();
    const std::filesystem::path indexPath = CachedDataListPath();
    if (indexPath.empty() || !Platform::FileSystem::Exists(indexPath))
    {
        return;
    }
    std::optional<std::string> text = Platform::FileSystem::ReadAllText(indexPath, nullptr, MAX_INDEX_BYTES);
    bool decoded = false;
    const Dynamic index = text ? Utils::JsonSerializer::JsonDecode(*text, decoded) : Dynamic();
    const DynamicTable* entries = decoded ? index.AsTable() : nullptr;
    if (entries == nullptr)
    {
        Debugging::Debugger::Warning("Web resource index unreadable; starting empty", Debugging::SharedSystems::CORE);
        return;
    }
    for (const auto& [url, entry] : *entries)
    {
        const Dynamic* timeStamp = entry.Find(KEY_TIME_STAMP);
        const Dynamic* format = entry.Find(KEY_FORMAT);
        // One malformed entry is skipped without giving up the rest of the index.
        if (timeStamp == nullptr || !timeStamp->IsInteger() || format == nullptr || !format->IsString())
        {
            continue;
        }
        // The file name is made from the format, so a format read back is reduced again: an index
        // edited on disk cannot point a path anywhere else.
        const std::string storedFormat(format->AsString());
        CacheData data{std::string(url), timeStamp->AsInt64(), FormatOf("." + storedFormat)};
        // "png" comes back unchanged and is kept. "../x" is read as ".../x", whose last segment
        // has no dot, so the default comes back, differs, and the entry is skipped.
        if (data.format != storedFormat)
        {
            continue;
        }
        m_cachedResources.insert_or_assign(data.url, std::move(data));
    }
}

// Rewrites the whole index each time. A failure is logged and the table in memory stays as it is,
// so the next save tries again with the full contents.
void WebResourcesManager::SaveIndex() const
{
    const std::filesystem::path indexPath = CachedDataListPath();
    if (indexPath.empty())
    {
        return;
    }
    Dynamic index = Dynamic::MakeTable();
    for (const auto& [url, data] : m_cachedResources)
    {
        Dynamic entry = Dynamic::MakeTable();
        entry.Set(KEY_URL, data.url);
        entry.Set(KEY_TIME_STAMP, data.timeStamp);
        entry.Set(KEY_FORMAT, data.format);
        index.Set(url, std::move(entry));
    }
    const std::optional<std::string> text = Utils::JsonSerializer::JsonEncode(index, false);
    // A failed encoding is turned into a file failure, so both cases share the warning below.
    const Platform::FileResult written =
        text ? Platform::FileSystem::WriteAllText(indexPath, *text) : Platform::FileResult::Failure({}, "encode");
    if (!written)
    {
        Debugging::Debugger::Warning("Web resource index not saved: " + written.Message(),
                                     Debugging::SharedSystems::CORE);
    }
}

void WebResourcesManager::CacheResource(const std::string& url, const std::string& resourceId,
                                        std::weak_ptr<IDelegate> resourceDelegate)
{
    // The weak reference keeps a running download from extending the target's life; a target that
    // has gone is simply not called.
    CacheResource(url, resourceId, [resourceDelegate](const std::string& id, bool succeeded) {
        if (std::shared_ptr<IDelegate> target = resourceDelegate.lock())
        {
            target->GetWebResourceCacheFinished(id, succeeded);
        }
    });
}

void WebResourcesManager::CacheResource(const std::string& url, const std::string& resourceId,
                                        Delegate resourceDelegate)
{
    if (url.empty())
    {
        Report(resourceDelegate, resourceId, false);
        return;
    }
    // Passing true renews the time stamp, so a resource that is still asked for does not expire.
    if (IsResourceCached(url, true))
    {
        Report(resourceDelegate, resourceId, true);
        return;
    }
    const std::string format = FormatOf(url);
    const std::string fullAddress = m_settings.resourceHostBaseAddress + url;
    // A second request for an address already under way is not joined to the first: it is answered
    // with false at once.
    if (IsDownloading(fullAddress) || !Utils::WebImage::IsWebAddress(fullAddress))
    {
        Report(resourceDelegate, resourceId, false);
        return;
    }
    // Recorded before Send, so that FinishDownload finds the address to erase even if the
    // completion runs early.
    m_downloadingResources.push_back(fullAddress);
    std::shared_ptr<Platform::WebRequest> request = Platform::WebRequest::Create("GET", fullAddress);
    // A pending request does not keep the manager alive. If the manager is gone on completion,
    // nothing is stored and the delegate hears false.
    std::weak_ptr<WebResourcesManager> weakSelf = weak_from_this();
    request->Send([weakSelf, url, fullAddress, format, resourceId,
                   resourceDelegate = std::move(resourceDelegate)](Platform::WebRequest& done) {
        const bool transferred = done.Error().empty() && done.ResponseCode() >= 200 && done.ResponseCode() < 300;
        bool succeeded = false;
        if (std::shared_ptr<WebResourcesManager> self = weakSelf.lock())
        {
            self->FinishDownload(url, fullAddress, format, transferred ? &done.DownloadedBytes() : nullptr);
            // A good transfer can still fail to be written; FinishDownload adds the entry after
            // the write, so its presence shows that the file was stored.
            succeeded = transferred && self->m_cachedResources.contains(url);
        }
        Report(resourceDelegate, resourceId, succeeded);
    });
    if (!request->IsSent() || (request->IsDone() && !request->Error().empty()))
    {
        // Sending failed within the call (no application): its completion never runs.
        FinishDownload(url, fullAddress, format, nullptr);
        Report(resourceDelegate, resourceId, false);
    }
}

void WebResourcesManager::FinishDownload(const std::string& url, const std::string& fullAddress,
                                         const std::string& format, const std::vector<std::uint8_t>* bytes)
{
    // Done first, on success and failure alike; an address left behind would make IsDownloading
    // refuse each later attempt.
    std::erase(m_downloadingResources, fullAddress);
    if (bytes == nullptr)
    {
        return;
    }
    const std::filesystem::path folder = CachedResourcesPath();
    const std::filesystem::path file = ResourcePath(url, format);
    Platform::FileResult written = folder.empty() ? Platform::FileResult::Failure({}, "no data directory")
                                                  : Platform::FileSystem::CreateDirectory(folder);
    if (written)
    {
        written = Platform::FileSystem::WriteAllBytes(file, *bytes);
    }
    if (!written)
    {
        Debugging::Debugger::Warning("Web resource not cached: " + written.Message(), Debugging::SharedSystems::CORE);
        return;
    }
    // Comes after the write, so the index gains no entry for a file that was not stored.
    m_cachedResources.insert_or_assign(url, CacheData{url, Utils::TimeUtils::GetEpochTimeSeconds(), format});
    SaveIndex();
}

bool WebResourcesManager::IsDownloading(const std::string& url) const
{
    // Expects the full address with the host base, as CacheResource records it, not the shorter
    // URL that keys the index.
    return std::find(m_downloadingResources.begin(), m_downloadingResources.end(), url) != m_downloadingResources.end();
}

bool WebResourcesManager::IsResourceCached(const std::string& url, bool updateTimeStamp)
{
    auto entry = m_cachedResources.find(url);
    if (entry == m_cachedResources.end())
    {
        return false;
    }
    // The file can vanish separately from its entry, for example through DeleteFromDisk; the stale
    // entry is dropped here, when it is next looked up.
    if (!Platform::FileSystem::Exists(ResourcePath(url, entry->second.format)))
    {
        m_cachedResources.erase(entry);
        SaveIndex();
        return false;
    }
    if (updateTimeStamp)
    {
        entry->second.timeStamp = Utils::TimeUtils::GetEpochTimeSeconds();
        SaveIndex();
    }
    return true;
}

std::optional<std::filesystem::path> WebResourcesManager::GetCachedResource(const std::string& url)
{
    if (!IsResourceCached(url, false))
    {
        return std::nullopt;
    }
    // The check above has just confirmed the entry, so at() finds it.
    return ResourcePath(url, m_cachedResources.at(url).format);
}

void WebResourcesManager::RemoveExpiredResources()
{
    const std::int64_t now = Utils::TimeUtils::GetEpochTimeSeconds();
    const std::size_t removed = std::erase_if(m_cachedResources, [this, now](const auto& entry) {
        // The age must exceed the limit: with a limit of 100 and a time of 1000, a stamp of 900
        // stays and 899 goes. This works on the index alone.
        return now - entry.second.timeStamp > m_expireTimeSeconds;
    });
    if (removed > 0)
    {
        SaveIndex();
    }
}

// The index entry stays until the next lookup finds the file missing.
void WebResourcesManager::DeleteFromDisk(const std::string& url)
{
    if (std::optional<std::filesystem::path> file = GetCachedResource(url))
    {
        Platform::FileSystem::Delete(*file);
    }
}

}
