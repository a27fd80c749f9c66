/*
 * Loads JSON files from a directory into the store as shared records. SeedFromFixtures first lists
 * and sorts the files, then checks, decodes and stores them one at a time, and stops at the first
 * failure with a message in the error text. There is no rollback, so records stored before the
 * failure stay, including earlier ones of the same file.
 */
#include "apps/gorsedale-backend/BackendFixtures.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <system_error>
#include <vector>

#include "apps/gorsedale-backend/BackendStore.h"
#include "backend/JSON.h"

namespace GorsedaleBackend
{

namespace
{

// Fixtures are small hand-written files; anything larger is not one.
constexpr std::uintmax_t MAX_FIXTURE_BYTES = 4u << 20;

}

std::filesystem::path DefaultFixturesDirectory()
{
    // QV_ASSETS_DIR must end without a slash: "/src/assets" gives
    // "/src/apps/gorsedale-backend/fixtures", while parent_path would take only the slash off
    // "/src/assets/".
    return std::filesystem::path(QV_ASSETS_DIR).parent_path() / "apps" / "gorsedale-backend" / "fixtures";
}

bool SeedFromFixtures(BackendStore& store, const std::filesystem::path& directory, std::int64_t nowMilliseconds,
                      std::string& error)
{
    std::error_code code;
    std::vector<std::filesystem::path> files;
    for (std::filesystem::directory_iterator it(directory, code), end; !code && it != end; it.increment(code))
    {
        if (it->path().extension() == ".json" && it->is_regular_file(code))
        {
            files.push_back(it->path());
        }
    }
    // A directory that cannot be opened leaves the iterator equal to the end with the code set, so
    // the loop is skipped and the failure surfaces here.
    if (code)
    {
        error = "cannot list the fixtures in " + directory.string() + ": " + code.message();
        return false;
    }
    // Directory iteration has no defined order; sorting fixes which file comes last, and so wins,
    // when two hold the same record.
    std::sort(files.begin(), files.end());
    for (const std::filesystem::path& file : files)
    {
        if (std::filesystem::file_size(file, code) > MAX_FIXTURE_BYTES || code)
        {
            error = "fixture " + file.string() + " is unreadable or too large";
            return false;
        }
        std::ifstream in(file, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        bool decoded = false;
        const Dynamic fixture = QVServer::JSON::JsonDecode(text.str(), decoded);
        const std::string_view collection = fixture["collection"].AsString();
        const DynamicList* objects = fixture["objects"].AsList();
        if (!in || !decoded || collection.empty() || objects == nullptr)
        {
            error = "fixture " + file.string() + " is not {\"collection\": text, \"objects\": [records]}";
            return false;
        }
        for (const Dynamic& record : *objects)
        {
            if (!record.IsTable() || !store.PutObject(collection, "", record, nowMilliseconds))
            {
                error = "fixture " + file.string() + " holds a record without an \"object_id\"";
                return false;
            }
        }
    }
    return true;
}

}
