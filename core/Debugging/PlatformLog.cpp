/*
 * Guards the sink and the writing of lines with one mutex, so replacing the sink waits for a line
 * in progress.
 */
#include "core/Debugging/PlatformLog.h"

#include <cstdio>
#include <mutex>

namespace QVCore::Debugging
{
namespace
{

std::mutex s_mutex;
PlatformLogSink s_sink;

}

void PlatformLog(std::string_view line)
{
    const std::lock_guard lock(s_mutex);
    if (s_sink)
    {
        s_sink(line);
        return;
    }
    // Written by length, since a string_view need not end in a null character.
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fputc('\n', stderr);
}

PlatformLogSink SetPlatformLogSink(PlatformLogSink sink)
{
    const std::lock_guard lock(s_mutex);
    PlatformLogSink previous = std::move(s_sink);
    s_sink = std::move(sink);
    return previous;
}

}
