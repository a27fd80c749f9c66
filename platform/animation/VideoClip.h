#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace Platform {

// What the video player needs to know of a video: picture size in pixels, frames per second, frame
// count and audio tracks. Immutable; held by std::shared_ptr (a clip asset may be registered by
// resource path through `Resources::RegisterAsset<VideoClip>`).
//
// Video files: this player reads its own container, whose first line is the ASCII header
// "QVVIDEO 1 <width> <height> <framesPerSecond> <frameCount> <audioTracks>" (numbers in C-locale
// form, separated by single spaces, ended by "\n"); whatever follows is the payload and is not
// decoded. Any other file fails to prepare.
class VideoClip {
public:
    static constexpr const char* FILE_MAGIC = "QVVIDEO";
    static constexpr int32_t FILE_VERSION = 1;
    static constexpr int32_t MAX_SIZE = 16384;        // pixels per side
    static constexpr double MAX_FRAME_RATE = 1000.0;  // frames per second

    // Values outside their ranges are clamped: size 1 to MAX_SIZE, frame rate above 0 up to
    // MAX_FRAME_RATE (30 when not above 0), at least one frame.
    VideoClip(std::string name, int32_t width, int32_t height, double framesPerSecond, uint64_t frameCount,
              uint16_t audioTrackCount = 1);

    const std::string& Name() const { return m_name; }
    int32_t Width() const { return m_width; }
    int32_t Height() const { return m_height; }
    double FrameRate() const { return m_frameRate; }
    uint64_t FrameCount() const { return m_frameCount; }
    uint16_t AudioTrackCount() const { return m_audioTrackCount; }
    // Seconds: frame count divided by frame rate.
    double Length() const { return static_cast<double>(m_frameCount) / m_frameRate; }

    // Reads a file of the container above; null with the reason in `error` when it cannot be read
    // or is not such a file (values out of range make it invalid rather than clamped). The clip is
    // named after the file's stem.
    static std::shared_ptr<VideoClip> ReadFile(const std::filesystem::path& path, std::string& error);
    // The header line of the container for these values, "\n" included.
    static std::string FileHeader(int32_t width, int32_t height, double framesPerSecond, uint64_t frameCount,
                                  uint16_t audioTrackCount = 1);

private:
    std::string m_name;
    int32_t m_width;
    int32_t m_height;
    double m_frameRate;
    uint64_t m_frameCount;
    uint16_t m_audioTrackCount;
};

}
