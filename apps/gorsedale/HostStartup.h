#pragma once

#include <optional>
#include <string>

// Why the framework did not start in the current application after its first scene was loaded:
// no start-up component came alive, or its start-up stopped on an error (a value key declared by
// two save buckets), in which case the text carries that error. None when start-up ran to the end.
// Main thread only.
std::optional<std::string> HostStartupFailure();
