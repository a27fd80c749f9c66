#pragma once

#include <string>
#include <vector>

// The graphics quality lines of the host summary: the off-screen render size, the terrain's tree
// distance and the engine quality level, as the run leaves them (and the next run starts from).
// Read before the app quits. Main thread only.
std::vector<std::string> QualitySummaryLines();
