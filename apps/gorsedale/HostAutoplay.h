#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "apps/gorsedale/HostScript.h"

// The shipped scripts of `--autoplay`: assets/Autoplay/<name>.json ("full" or "quick"), read
// through the app's resources, so an app must exist. None, with a one-line `error`, when the
// script is missing or bad.
std::optional<HostScript> LoadAutoplayScript(const std::string& name, std::string& error);

// How many completed levels make "all levels done": `levels` when given, else the authored levels
// from the saved level on (at least 1). Reads the saved progress, so call it after the boot scene
// loaded.
int32_t AutoplayLevelTarget(std::optional<int32_t> levels);
