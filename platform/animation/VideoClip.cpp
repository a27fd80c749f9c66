/*
 * Builds clip descriptions from given values or from the text header of a video file, and writes
 * that header. ReadFile takes a bounded prefix, splits its first line into fields, parses them
 * strictly and checks their ranges before it makes a clip. The constructor repairs bad values
 * instead, so a clip has at least one frame and a positive frame rate, and its length is above
 * zero.
 */
#include "platform/animation/VideoClip.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <string_view>
#include <utility>
#include <vector>

namespace Platform {
namespace {

// Also replaces a NaN or infinite rate, so infinity becomes 30 and not the maximum.
constexpr double FALLBACK_FRAME_RATE = 30.0;
// Longer than any valid header; a file without a line end this early is not one of ours.
constexpr std::size_t MAX_HEADER_BYTES = 256;

// Empty fields are kept: two spaces in a row or a trailing space add an empty part, which makes
// the field count in ReadFile wrong. The parts are views into the line and must not outlive it.
std::vector<std::string_view> SplitSpaces(std::string_view line)
{
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (start <= line.size()) {
        const std::size_t end = std::min(line.find(' ', start), line.size());
        parts.push_back(line.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

// Succeeds only if the whole text is the number: "12x" fails, and so does "1\r", so a header line
// ended by "\r\n" is refused.
template<class T>
bool ParseNumber(std::string_view text, T& out)
{
    const char* end = text.data() + text.size();
    const auto [ptr, error] = std::from_chars(text.data(), end, out);
    return error == std::errc() && ptr == end && !text.empty();
}

}

VideoClip::VideoClip(std::string name, int32_t width, int32_t height, double framesPerSecond, uint64_t frameCount,
                     uint16_t audioTrackCount)
    : m_name(std::move(name)),
      m_width(std::clamp(width, 1, MAX_SIZE)),
      m_height(std::clamp(height, 1, MAX_SIZE)),
      m_frameRate(std::isfinite(framesPerSecond) && framesPerSecond > 0.0 ? std::min(framesPerSecond, MAX_FRAME_RATE)
                                                                          : FALLBACK_FRAME_RATE),
      m_frameCount(std::max<uint64_t>(frameCount, 1)),
      m_audioTrackCount(audioTrackCount)
{
}

std::string VideoClip::FileHeader(int32_t width, int32_t height, double framesPerSecond, uint64_t frameCount,
                                  uint16_t audioTrackCount)
{
    char rate[64];
    // Writes the shortest text that parses back to the same double, independent of locale, so
    // 29.97 stays "29.97".
    const auto result = std::to_chars(rate, rate + sizeof(rate), framesPerSecond);
    return std::string(FILE_MAGIC) + " " + std::to_string(FILE_VERSION) + " " + std::to_string(width) + " " +
           std::to_string(height) + " " + std::string(rate, result.ptr) + " " + std::to_string(frameCount) + " " +
           std::to_string(audioTrackCount) + "\n";
}

std::shared_ptr<VideoClip> VideoClip::ReadFile(const std::filesystem::path& path, std::string& error)
{
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = "Cannot open video file " + path.string();
        return nullptr;
    }
    std::string header(MAX_HEADER_BYTES, '\0');
    file.read(header.data(), static_cast<std::streamsize>(header.size()));
    // A file shorter than the buffer is fine: the header is cut to the bytes really read.
    header.resize(static_cast<std::size_t>(file.gcount()));
    const std::size_t lineEnd = header.find('\n');
    if (lineEnd == std::string::npos) {
        error = "Unsupported video container in " + path.string();
        return nullptr;
    }
    const std::vector<std::string_view> parts = SplitSpaces(std::string_view(header).substr(0, lineEnd));
    int32_t version = 0;
    int32_t width = 0;
    int32_t height = 0;
    double frameRate = 0.0;
    uint64_t frameCount = 0;
    // Wider than the stored type, so 70000 parses and is then refused by the range check; the
    // later cast loses nothing.
    uint32_t audioTracks = 0;
    // The count is tested first, because the fields after it are read by index.
    const bool parsed = parts.size() == 7 && parts[0] == FILE_MAGIC && ParseNumber(parts[1], version) &&
                        ParseNumber(parts[2], width) && ParseNumber(parts[3], height) &&
                        ParseNumber(parts[4], frameRate) && ParseNumber(parts[5], frameCount) &&
                        ParseNumber(parts[6], audioTracks);
    if (!parsed) {
        error = "Unsupported video container in " + path.string();
        return nullptr;
    }
    const bool valid = version == FILE_VERSION && width >= 1 && width <= MAX_SIZE && height >= 1 &&
                       height <= MAX_SIZE && std::isfinite(frameRate) && frameRate > 0.0 &&
                       frameRate <= MAX_FRAME_RATE && frameCount >= 1 && audioTracks <= UINT16_MAX;
    if (!valid) {
        error = "Invalid video header in " + path.string();
        return nullptr;
    }
    return std::make_shared<VideoClip>(path.stem().string(), width, height, frameRate, frameCount,
                                       static_cast<uint16_t>(audioTracks));
}

}
