#pragma once

#include <functional>
#include <string_view>

namespace QVCore::Debugging
{

// Receives one log line, without its line break.
using PlatformLogSink = std::function<void(std::string_view line)>;

// Writes one line to the platform's own log: the few diagnostic lines that the framework writes in
// every configuration (unlike Debugger, which is silent). By default a line goes to stderr; a host
// or a test may route lines elsewhere. Any thread; lines are written whole and in call order, and
// the sink is called under a lock, so it must not log itself.
void PlatformLog(std::string_view line);

// Replaces the sink (null restores stderr) and returns the previous one (null for stderr).
PlatformLogSink SetPlatformLogSink(PlatformLogSink sink);

}
