#pragma once

#include <string>
#include <vector>

// The truck's lines of the host summary: its distance along the current stage's path, its speed
// and the fuel left. Read before the app quits. Main thread only.
std::vector<std::string> TruckSummaryLines();
