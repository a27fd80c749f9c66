#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "core/Utils/WebImage.h"
#include "platform/net/LoopbackServer.h"
#include "platform/render/Texture2D.h"
#include "platform/render/Texture2DTestImages.h"
#include "platform/storage/FileSystem.h"
#include "support/TestApp.h"

namespace WebImageTest
{

// Everything one request's callbacks saw.
struct Outcome
{
    int successes = 0;
    int failures = 0;
    std::vector<QVCore::Utils::ProgressResponse> progress;
    std::string error;
    std::shared_ptr<Platform::Texture2D> texture;
    bool isCached = false;
    int successFrame = -1;

    int Callbacks() const { return successes + failures + static_cast<int>(progress.size()); }
};

struct RequestCallbacks
{
    QVCore::Utils::WebImage::SuccessCallback success;
    QVCore::Utils::WebImage::FailedCallback failed;
    QVCore::Utils::WebImage::ProgressCallback progress;
};

inline RequestCallbacks RecordInto(const std::shared_ptr<Outcome>& outcome)
{
    return {[outcome](const QVCore::Utils::WebImage::ServerImage& image) {
                ++outcome->successes;
                outcome->texture = image.texture;
                outcome->isCached = image.isCached;
                outcome->successFrame = Platform::Application::Current()->FrameCount();
            },
            [outcome](const std::string& error) {
                ++outcome->failures;
                outcome->error = error;
            },
            [outcome](const QVCore::Utils::ProgressResponse& progress) { outcome->progress.push_back(progress); }};
}

// A loopback image server: "/img/<name>.png" answers a 4 x 4 PNG, "/missing.png" 404,
// "/garbage.png" a text page, "/slow.png" nothing until the test ends. It counts requests per path.
class ImageServer
{
public:
    static constexpr std::uint32_t SERVED_SIDE = 4;

    ImageServer() : m_png(Texture2DTest::EncodePng(SERVED_SIDE, SERVED_SIDE))
    {
        m_server.Http().Get(R"(/img/(\w+)\.png)", [this](const httplib::Request& request, httplib::Response& response) {
            Count(request.path);
            response.set_content(std::string(m_png.begin(), m_png.end()), "image/png");
        });
        m_server.Http().Get("/missing.png", [this](const httplib::Request& request, httplib::Response& response) {
            Count(request.path);
            response.status = 404;
        });
        m_server.Http().Get("/garbage.png", [this](const httplib::Request& request, httplib::Response& response) {
            Count(request.path);
            response.set_content("<html>not an image</html>", "text/html");
        });
        m_server.Http().Get("/slow.png", [this](const httplib::Request& request, httplib::Response& response) {
            Count(request.path);
            m_server.Hold();
            response.set_content(std::string(m_png.begin(), m_png.end()), "image/png");
        });
        m_server.Start();
    }

    std::string Url(const std::string& path) const { return m_server.Url(path); }
    const std::vector<std::uint8_t>& Png() const { return m_png; }

    int Hits(const std::string& path) const
    {
        std::lock_guard lock(m_mutex);
        auto found = m_hits.find(path);
        return found == m_hits.end() ? 0 : found->second;
    }
    int TotalHits() const
    {
        std::lock_guard lock(m_mutex);
        int total = 0;
        for (const auto& [path, hits] : m_hits)
        {
            total += hits;
        }
        return total;
    }

private:
    void Count(const std::string& path)
    {
        std::lock_guard lock(m_mutex);
        ++m_hits[path];
    }

    std::vector<std::uint8_t> m_png;
    NetTest::LoopbackServer m_server;
    mutable std::mutex m_mutex;
    std::map<std::string, int> m_hits;
};

// Writes a disk copy for the URL as if it had been saved `ageSeconds` before the application's now.
inline void WriteDiskCopy(const std::string& url, const std::vector<std::uint8_t>& bytes, std::int64_t ageSeconds)
{
    const std::filesystem::path path =
        QVCore::Utils::WebImage::CacheFilePath(QVCore::Utils::WebImage::GetHashCodeInt64(url));
    std::filesystem::create_directories(path.parent_path());
    Platform::FileSystem::WriteAllBytes(path, bytes);
    using namespace std::chrono;
    const sys_time<milliseconds> written{
        milliseconds(Platform::Application::Current()->EpochMilliseconds() - ageSeconds * 1000)};
    std::filesystem::last_write_time(path, file_clock::from_sys(written));
}

}
