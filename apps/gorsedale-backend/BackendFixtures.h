#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace GorsedaleBackend
{

class BackendStore;

// The fixtures shipped with the back-end: apps/gorsedale-backend/fixtures in the source tree.
std::filesystem::path DefaultFixturesDirectory();

// Seeds the store from every "*.json" file of a directory, in name order. A file is one collection:
//   {"collection": "games-settings", "objects": [{"object_id": "settings", "object_type": "game", ...}]}
// Its records are shared by every player; a record that differs from its stored copy replaces it
// (so an edited fixture reaches an existing database), anything else stored is kept. False, with
// `error` naming the file, when a file cannot be read or has not this shape; the files before it
// stay seeded.
bool SeedFromFixtures(BackendStore& store, const std::filesystem::path& directory, std::int64_t nowMilliseconds,
                      std::string& error);

}
