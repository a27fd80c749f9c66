/*
 * Answers image requests from a table of weakly held textures, then from a disk copy, then from
 * the network. Request checks its input, serves a memory hit on the spot, and otherwise registers
 * the request and starts DiskLoadRoutine or DownloadRoutine on the shared host. Both routines hand
 * a decoded texture to FinaliseTexture, and a disk copy that fails turns into a download. They
 * share one WebImageState per application, which is looked up again after waits and callbacks
 * because it may be gone by then. A registration must exist before its routine starts, since
 * callbacks are gated on it.
 */
#include "core/Utils/WebImage.h"

#include <algorithm>
#include <chrono>
#include <map>
#include <system_error>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/Debugging/Debugger.h"
#include "core/Debugging/SharedSystems.h"
#include "core/Quorvin.h"
#include "core/Utils/CoroutineHelper.h"
#include "core/Utils/WebImageCallbacks.h"
#include "platform/engine/Application.h"
#include "platform/engine/Routine.h"
#include "platform/net/WebRequest.h"
#include "platform/render/Texture2D.h"
#include "platform/storage/FileSystem.h"
#include "records/GameSettings/GameSettings.h"

namespace QVCore::Utils
{

namespace
{

// One registration of (cancel key, URL hash). Requests for one URL under one key share it, and a
// key cancelled and used again gets a new id, so a request from before the cancel can never take
// the registration of one made after it.
struct Registration
{
    std::string key;
    std::uint64_t hash = 0;
    // Ids start at 1 and are not reused within one state, so equal ids mean the same registration.
    std::uint64_t id = 0;
};

// The web images' state in one application.
class WebImageState
{
public:
    explicit WebImageState(Platform::Application&) {}

    static WebImageState* Current(bool create)
    {
        Platform::Application* app = Platform::Application::Current();
        if (app == nullptr)
        {
            return nullptr;
        }
        return create ? &app->Service<WebImageState>() : app->FindService<WebImageState>();
    }

    Registration AddRequest(const std::string& key, std::uint64_t hash)
    {
        // try_emplace leaves an existing entry alone. The first request for a key and hash gets id
        // 1 and a second one shares it; after a cancel, the next request gets id 2, and
        // IsRegistered turns false for holders of id 1.
        auto [entry, added] = m_onGoingRequests[key].try_emplace(hash, 0);
        if (added)
        {
            entry->second = ++m_lastRegistrationId;
        }
        return {key, hash, entry->second};
    }

    bool IsRegistered(const Registration& registration) const
    {
        auto keyEntry = m_onGoingRequests.find(registration.key);
        if (keyEntry == m_onGoingRequests.end())
        {
            return false;
        }
        auto hashEntry = keyEntry->second.find(registration.hash);
        return hashEntry != keyEntry->second.end() && hashEntry->second == registration.id;
    }

    bool RemoveRequest(const Registration& registration)
    {
        // Checking the id first keeps a stale request from erasing a newer registration of the
        // same key and hash.
        if (!IsRegistered(registration))
        {
            return false;
        }
        auto keyEntry = m_onGoingRequests.find(registration.key);
        keyEntry->second.erase(registration.hash);
        // A key without hashes is dropped, so finished keys do not pile up in the map.
        if (keyEntry->second.empty())
        {
            m_onGoingRequests.erase(keyEntry);
        }
        return true;
    }

    // Running routines are not told; they find out the next time they check their registration.
    void CancelRequest(const std::string& key) { m_onGoingRequests.erase(key); }

    std::size_t PendingCount() const
    {
        std::size_t count = 0;
        for (const auto& [key, hashes] : m_onGoingRequests)
        {
            count += hashes.size();
        }
        return count;
    }

    // Entries whose texture has died stay until they are overwritten or ClearCache runs, so the
    // table's size may exceed the number of living textures.
    std::unordered_map<std::uint64_t, WebImage::CacheImage> cachedImages;
    // Changed through IOSlot, which pairs each increment with one decrement.
    std::int32_t ioOperationsCounter = 0;
    std::string prefixURL;

private:
    // The Part's handles map: downloads are never aborted by a cancel, so only the registration
    // is kept.
    std::map<std::string, std::map<std::uint64_t, std::uint64_t>> m_onGoingRequests;
    std::uint64_t m_lastRegistrationId = 0;
};

// Routines take these by value, so whatever the callbacks capture lives as long as the routine's
// frame.
struct Callbacks
{
    WebImage::SuccessCallback success;
    WebImage::FailedCallback failed;
    WebImage::ProgressCallback progress;
};

template<class Callback, class Argument>
void Invoke(const Callback& callback, const Argument& argument)
{
    detail::InvokeReported("Web image callback", callback, argument);
}

// The registration is removed before the callback runs, so a callback that asks for the same URL
// under the same key gets a new registration instead of sharing the spent one.
void ReportFailure(const Registration& registration, const Callbacks& callbacks, const std::string& error)
{
    WebImageState* state = WebImageState::Current(false);
    if (state != nullptr && state->RemoveRequest(registration))
    {
        Invoke(callbacks.failed, error);
    }
}

// Checks the registration without taking it, so progress can be reported many times before the
// final answer.
void ReportProgress(const Registration& registration, const Callbacks& callbacks, const ProgressResponse& progress)
{
    WebImageState* state = WebImageState::Current(false);
    if (callbacks.progress && state != nullptr && state->IsRegistered(registration))
    {
        Invoke(callbacks.progress, progress);
    }
}

// Hands the texture to its caller while the request is registered, then puts it in the memory
// table unless a living texture is there already.
void FinaliseTexture(const std::shared_ptr<Platform::Texture2D>& texture, const Registration& registration,
                     const Callbacks& callbacks)
{
    // The caller's reference keeps the texture alive during this call. If the success callback
    // keeps none, the table entry expires once the caller lets go, and the next request goes past
    // the memory table.
    std::weak_ptr<Platform::Texture2D> weakReference = texture;
    WebImageState* state = WebImageState::Current(false);
    if (state == nullptr)
    {
        return;
    }
    if (state->RemoveRequest(registration))
    {
        Invoke(callbacks.success, WebImage::ServerImage{texture, false});
    }
    // The callback may have torn the application's state down; look again.
    state = WebImageState::Current(false);
    if (state == nullptr)
    {
        return;
    }
    WebImage::CacheImage& entry = state->cachedImages[registration.hash];
    // An entry just created by the lookup has an empty weak reference, which counts as expired.
    // When two keys download one URL, the first living texture stays in the table and later
    // requests share it.
    if (entry.weakReference.expired())
    {
        entry = WebImage::CacheImage{std::move(weakReference), false,
                                     TimeUtils::GetDateTimeFromEpochTime(TimeUtils::GetEpochTimeMills())};
    }
}

// Null stands for bytes that did not decode; the callers test for it before using the texture.
std::shared_ptr<Platform::Texture2D> DecodeTexture(const std::vector<std::uint8_t>& bytes)
{
    auto texture = std::make_shared<Platform::Texture2D>("WebImage", 2, 2, false);
    return texture->LoadImage(bytes) ? texture : nullptr;
}

// Holds one of the disk slots from when it is taken until the routine that took it ends, however
// it ends (finished, failed, or stopped with its host).
class IOSlot
{
public:
    // Without a state nothing is counted and m_held stays false, so Release will not lower a
    // counter that was never raised.
    IOSlot()
    {
        if (WebImageState* state = WebImageState::Current(false))
        {
            ++state->ioOperationsCounter;
            m_held = true;
        }
    }
    ~IOSlot() { Release(); }
    IOSlot(const IOSlot&) = delete;
    IOSlot& operator=(const IOSlot&) = delete;

    void Release()
    {
        // The exchange makes a second release do nothing, so an explicit Release followed by the
        // destructor lowers the counter once.
        if (!std::exchange(m_held, false))
        {
            return;
        }
        if (WebImageState* state = WebImageState::Current(false))
        {
            --state->ioOperationsCounter;
        }
    }

private:
    bool m_held = false;
};

// Callers take their slot right after this returns false, with no wait in between, so no other
// routine on the main thread can slip in. At 4 operations one more is admitted; at 5 the next
// waits. Without a state the answer is false, which lets waiting routines go on instead of
// looping.
bool SlotsFull()
{
    WebImageState* state = WebImageState::Current(false);
    return state != nullptr && state->ioOperationsCounter >= WebImage::MAX_IO_OPERATIONS_PER_FRAME;
}

// The path and bytes are taken by value because the routine may wait for a slot long after its
// caller's values are gone.
Platform::Routine SaveRoutine(std::filesystem::path path, std::vector<std::uint8_t> bytes)
{
    while (SlotsFull())
    {
        co_await Platform::WaitEndOfFrame{};
    }
    IOSlot slot;
    const Platform::FileResult written = Platform::FileSystem::WriteAllBytes(path, bytes);
    if (!written)
    {
        Debugging::Debugger::Warning("Web image not cached on disk: " + written.Message(),
                                     Debugging::SharedSystems::WEB_IMAGE);
        co_return;
    }
    // The slot is kept until the end of the frame, so a successful write counts against the limit
    // for the rest of that frame.
    co_await Platform::WaitEndOfFrame{};
}

// An empty result means success. The request's own error wins over the status code; without one,
// 404 gives "HTTP 404" and 200 to 299 pass.
std::string TransferError(const Platform::WebRequest& request)
{
    if (!request.Error().empty())
    {
        return request.Error();
    }
    const std::int64_t code = request.ResponseCode();
    if (code < 200 || code >= 300)
    {
        return "HTTP " + std::to_string(code);
    }
    return {};
}

// Polls the request once per frame rather than using a completion callback, which lets progress,
// completion and the timeout be handled in one fixed order.
Platform::Routine DownloadRoutine(std::string url, Registration registration, Callbacks callbacks, float requestTimeout)
{
    std::shared_ptr<Platform::WebRequest> request = Platform::WebRequest::Create("GET", url);
    request->Send();
    double timer = 0.0;
    for (;;)
    {
        co_await Platform::WaitNextFrame{};
        if (Platform::Application* app = Platform::Application::Current())
        {
            timer += app->DeltaSeconds();
        }
        // Runs on the finishing frame too, so the last progress report comes before success or
        // failure. A callback that cancels here silences those as well, since they check the
        // registration again.
        ReportProgress(registration, callbacks, {request->DownloadProgress(), request->IsDone()});
        // Tested before the timeout, so a transfer that finishes on the very frame the limit
        // passes still counts as finished.
        if (request->IsDone())
        {
            if (std::string error = TransferError(*request); !error.empty())
            {
                ReportFailure(registration, callbacks, error);
                co_return;
            }
            std::shared_ptr<Platform::Texture2D> texture = DecodeTexture(request->DownloadedBytes());
            if (!texture)
            {
                // Bytes that are no image are neither handed on nor kept on disk.
                ReportFailure(registration, callbacks, "not a decodable image");
                co_return;
            }
            FinaliseTexture(texture, registration, callbacks);
            // Dropped before the save, which may wait several frames; from here the texture lives
            // only as long as others hold it.
            texture.reset();
            co_await SaveRoutine(WebImage::CacheFilePath(registration.hash), request->DownloadedBytes());
            // A request made meanwhile for the same key and URL, for example by the success
            // callback, has another id and keeps its registration.
            if (WebImageState* state = WebImageState::Current(false))
            {
                state->RemoveRequest(registration);
            }
            co_return;
        }
        // The limit must be exceeded, not just reached: with a limit of 2 seconds and frames of
        // 0.5, the timer stands at 2.0 after four frames and the request is aborted on the fifth,
        // at 2.5.
        if (requestTimeout >= 0.0f && timer > requestTimeout)
        {
            request->Abort();
            ReportFailure(registration, callbacks, WebImage::TIMEOUT_ERROR);
            co_return;
        }
    }
}

// Time spent here does not count towards the timeout, because the timer starts in DownloadRoutine.
Platform::Routine DiskLoadRoutine(std::string url, Registration registration, Callbacks callbacks, float requestTimeout)
{
    while (SlotsFull())
    {
        co_await Platform::WaitEndOfFrame{};
    }
    const std::filesystem::path path = WebImage::CacheFilePath(registration.hash);
    std::shared_ptr<Platform::Texture2D> texture;
    {
        // The block ends the slot before the fallback download. Held any longer, five damaged
        // copies would occupy every slot while their own SaveRoutine calls waited for one, and
        // none could go on.
        IOSlot slot;
        if (std::optional<std::vector<std::uint8_t>> bytes =
                Platform::FileSystem::ReadAllBytes(path, nullptr, Platform::Texture2D::MAX_ENCODED_BYTES))
        {
            texture = DecodeTexture(*bytes);
        }
        if (texture)
        {
            FinaliseTexture(texture, registration, callbacks);
            texture.reset();
            co_await Platform::WaitEndOfFrame{};
            co_return;
        }
    }
    // The copy vanished or is damaged: drop it and fetch the image again, still registered.
    Platform::FileSystem::Delete(path);
    co_await DownloadRoutine(std::move(url), std::move(registration), std::move(callbacks), requestTimeout);
}

// Gives nothing when there is no regular file or its time cannot be read, which Request treats as
// not fresh. The error_code overloads report failure without throwing.
std::optional<double> DiskCopyAgeSeconds(const std::filesystem::path& path)
{
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error))
    {
        return std::nullopt;
    }
    const std::filesystem::file_time_type written = std::filesystem::last_write_time(path, error);
    if (error)
    {
        return std::nullopt;
    }
    using namespace std::chrono;
    // The file clock's epoch is not the system clock's, so the time is converted before it is
    // compared with epoch milliseconds. Written at 1000000 ms and looked at 1004500 ms, the copy
    // is 4.5 seconds old.
    const std::int64_t writtenMs = duration_cast<milliseconds>(file_clock::to_sys(written).time_since_epoch()).count();
    return static_cast<double>(TimeUtils::GetEpochTimeMills() - writtenMs) / 1000.0;
}

}

void WebImage::Request(const std::string& url, SuccessCallback successCallback, FailedCallback failedCallback,
                       ProgressCallback progressCallback, const std::string& cancelKey, float requestTimeout)
{
    WebImageState* state = WebImageState::Current(true);
    if (state == nullptr)
    {
        return;
    }
    if (!successCallback)
    {
        Debugging::Debugger::Warning("Web image requested without a success callback",
                                     Debugging::SharedSystems::WEB_IMAGE);
        return;
    }
    std::string fullUrl = url;
    if (!state->prefixURL.empty() && fullUrl.find("http") == std::string::npos)
    {
        fullUrl = state->prefixURL + fullUrl;
    }
    // Hashed after the prefix is applied, so one relative URL under two prefixes has two separate
    // entries in memory and on disk.
    const std::uint64_t hash = GetHashCodeInt64(fullUrl);
    if (cancelKey.empty())
    {
        return;
    }
    Callbacks callbacks{std::move(successCallback), std::move(failedCallback), std::move(progressCallback)};
    // Nothing is registered yet, so the failure callback is invoked directly instead of through
    // ReportFailure.
    if (!IsWebAddress(fullUrl))
    {
        Invoke(callbacks.failed, std::string("unsupported URL scheme"));
        return;
    }

    if (auto cached = state->cachedImages.find(hash); cached != state->cachedImages.end())
    {
        // The lock holds the texture through both callbacks, even if its other owners release it
        // meanwhile.
        if (std::shared_ptr<Platform::Texture2D> texture = cached->second.weakReference.lock())
        {
            Invoke(callbacks.progress, ProgressResponse{1.0f, true});
            Invoke(callbacks.success, ServerImage{std::move(texture), true});
            return;
        }
    }

    CoroutineHelper* host = CoroutineHelper::Instance();
    if (host == nullptr)
    {
        return;
    }
    Registration registration = state->AddRequest(cancelKey, hash);
    const std::optional<double> age = DiskCopyAgeSeconds(CacheFilePath(hash));
    // The age must be below the limit: at the default 4320, a copy aged 4319.9 seconds is loaded
    // and one aged 4320 is downloaded again.
    const bool fresh = age && *age < static_cast<double>(CacheFreshnessLimitSeconds(RemoteCacheTimeoutMilliseconds()));
    // Just the chosen branch is evaluated, so the callbacks are moved once.
    Platform::RoutineHandle started =
        fresh ? host->Run(DiskLoadRoutine(fullUrl, registration, std::move(callbacks), requestTimeout))
              : host->Run(DownloadRoutine(fullUrl, registration, std::move(callbacks), requestTimeout));
    if (started.IsEmpty())
    {
        // The host could not run it (its object is inactive): nothing will ever answer.
        if (WebImageState* current = WebImageState::Current(false))
        {
            current->RemoveRequest(registration);
        }
    }
}

void WebImage::CancelRequest(const std::string& key)
{
    if (WebImageState* state = WebImageState::Current(false))
    {
        state->CancelRequest(key);
    }
}

void WebImage::SetPrefixURL(const std::string& prefix)
{
    if (WebImageState* state = WebImageState::Current(true))
    {
        state->prefixURL = prefix;
    }
}

// Textures held elsewhere stay alive, and disk copies and pending requests are untouched; the next
// request for such a URL goes to disk or the network.
void WebImage::ClearCache()
{
    if (WebImageState* state = WebImageState::Current(false))
    {
        state->cachedImages.clear();
    }
}

bool WebImage::IsWebAddress(std::string_view url)
{
    auto startsWith = [url](std::string_view scheme) {
        if (url.size() < scheme.size())
        {
            return false;
        }
        for (std::size_t i = 0; i < scheme.size(); ++i)
        {
            // Lower-cases ASCII letters by hand, independent of the locale: 'H' becomes 'h', while
            // digits and punctuation compare as they are.
            const char c = url[i];
            if ((c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c) != scheme[i])
            {
                return false;
            }
        }
        return true;
    };
    return startsWith("http://") || startsWith("https://");
}

std::uint64_t WebImage::GetHashCodeInt64(const std::string& url)
{
    // Each byte is XORed in before the multiplication, which wraps modulo 2^64 by design. The hash
    // names the files on disk, so changing a constant or the order would orphan existing copies.
    // An empty URL yields the starting value.
    std::uint64_t hash = 14695981039346656037ull;
    for (const char c : url)
    {
        // The cast keeps bytes above 127 from being sign-extended where char is signed, which
        // would change the hash between platforms.
        hash ^= static_cast<std::uint8_t>(c);
        hash *= 1099511628211ull;
    }
    return hash;
}

std::filesystem::path WebImage::CacheFilePath(std::uint64_t urlHash)
{
    Platform::Application* app = Platform::Application::Current();
    if (app == nullptr)
    {
        return {};
    }
    const std::filesystem::path& root = app->Service<Platform::FileSystem>().TemporaryCachePath();
    // A hash of 42 gives the file name CACHE42 under the temporary cache root.
    return std::filesystem::path(root.string() + "/CACHE" + std::to_string(urlHash));
}

std::int64_t WebImage::CacheFreshnessLimitSeconds(std::optional<std::int64_t> remoteTimeoutMilliseconds)
{
    if (!remoteTimeoutMilliseconds)
    {
        return DEFAULT_CACHE_TIMEOUT;
    }
    // A remote value can lengthen the limit but not shorten it: 7200000 ms gives 7200 seconds,
    // while 60000 ms gives 60 and so falls back to 4320.
    return std::max<std::int64_t>(DEFAULT_CACHE_TIMEOUT, *remoteTimeoutMilliseconds / 1000);
}

std::optional<std::int64_t> WebImage::RemoteCacheTimeoutMilliseconds()
{
    const std::shared_ptr<QVGameSettings::GameSettings::GameSettings> settings = Quorvin::GetGameSettings();
    if (!settings || !settings->webImageSettings)
    {
        return std::nullopt;
    }
    return settings->webImageSettings->imageCacheTimeout;
}

std::size_t WebImage::PendingRequestCount()
{
    WebImageState* state = WebImageState::Current(false);
    return state != nullptr ? state->PendingCount() : 0;
}

std::size_t WebImage::MemoryTableSize()
{
    WebImageState* state = WebImageState::Current(false);
    return state != nullptr ? state->cachedImages.size() : 0;
}

std::int32_t WebImage::IOOperationsInProgress()
{
    WebImageState* state = WebImageState::Current(false);
    return state != nullptr ? state->ioOperationsCounter : 0;
}

}
