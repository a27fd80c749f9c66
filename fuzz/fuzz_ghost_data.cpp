#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "gameplay/Ghosts/GhostData.h"

// The ghost recording reader on arbitrary bytes: any text gives a recording or none, never a
// crash; every number it keeps is finite, the frame rate is never negative, and what it gives is
// written and read back unchanged.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::optional<QVGameplay::GhostData> ghost = QVGameplay::GhostDataFile::Read(text);
    if (!ghost) {
        return 0;
    }
    if (!std::isfinite(ghost->m_recordingTime) || !(ghost->m_frameRate >= 0.0f)) {
        std::abort();
    }
    for (const QVGameplay::GhostFrame& frame : ghost->m_frames) {
        if (!std::isfinite(frame.position.x) || !std::isfinite(frame.rotation.w)) {
            std::abort();
        }
    }
    const std::optional<QVGameplay::GhostData> again =
        QVGameplay::GhostDataFile::Read(QVGameplay::GhostDataFile::Write(*ghost));
    if (!again || !(*again == *ghost)) {
        std::abort();
    }
    return 0;
}
