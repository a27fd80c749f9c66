#pragma once

#include <string>

namespace QVAnalytics::Analytics
{

// Reports a failure to the platform's crash reporter: the line goes to its log, then a non-fatal
// error named `failureName` is reported. Without an application the line goes to the platform log.
// Nothing is shown to the player. Main thread only.
void ReportToCrashReporter(const std::string& line, const std::string& failureName);

}
