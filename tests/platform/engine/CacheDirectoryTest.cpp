/*
 * Starts an Application with TMPDIR pointing at usable and unusable places and checks which cache
 * directory it settles on. Each test builds its tree under its own TempDirectory, swaps the
 * variable through a scoped guard, copies out the chosen path and checks it once the Application
 * is gone. The variable belongs to the whole process, so the root is made before the swap, while
 * the machine's own value is still in force.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/engine/Application.h"
#include "support/TempDirectory.h"

using namespace Platform;

namespace {

// Sets TMPDIR for one scope and puts back what was there, so that later tests in the process
// (and their temporary directories) see the machine's own value.
class ScopedTmpDir {
public:
    explicit ScopedTmpDir(const std::string& value)
    {
        // The text is copied into a string because the pointer from getenv may stop being valid
        // once setenv changes the variable.
        if (const char* previous = std::getenv("TMPDIR")) {
            m_previous = previous;
        }
        ::setenv("TMPDIR", value.c_str(), 1);
    }
    ~ScopedTmpDir()
    {
        // Set but empty and not set at all are different states: the optional tells them apart, so
        // each is put back as it was.
        if (m_previous) {
            ::setenv("TMPDIR", m_previous->c_str(), 1);
        } else {
            ::unsetenv("TMPDIR");
        }
    }
    ScopedTmpDir(const ScopedTmpDir&) = delete;
    ScopedTmpDir& operator=(const ScopedTmpDir&) = delete;

private:
    std::optional<std::string> m_previous;
};

struct BadTmpDirCase {
    const char* name;
    // The TMPDIR value, given the test's own root.
    std::string (*tmpDir)(const std::filesystem::path& root);
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of the raw
// bytes of the struct.
void PrintTo(const BadTmpDirCase& c, std::ostream* os)
{
    *os << c.name;
}

class CacheDirectoryFallback : public ::testing::TestWithParam<BadTmpDirCase> {};

TEST_P(CacheDirectoryFallback, AnUnusableTemporaryDirectoryPutsTheCacheBesideTheData)
{
    TestSupport::TempDirectory root;
    // The stream is a temporary, so the file is written and closed by the end of the statement,
    // before the Application looks at it.
    std::ofstream(root / "plain-file") << "not a directory";
    std::filesystem::create_directories(root / "tmp-with-blocked-cache");
    // Here TMPDIR itself is a good directory; only the name the cache needs inside it is taken, so
    // a check of TMPDIR alone would not be enough.
    std::ofstream(root / "tmp-with-blocked-cache" / "gorsedale-cache") << "a file where the cache goes";

    std::vector<std::string> errors;
    std::filesystem::path cacheDir;
    {
        // The table holds functions rather than paths because the root exists only once the test
        // is running.
        const ScopedTmpDir tmpDir(GetParam().tmpDir(root.Path()));
        ApplicationConfig config;
        config.dataDir = root / "data";
        config.errorSink = [&errors](const std::string& text) { errors.push_back(text); };
        Application app(std::move(config));
        cacheDir = app.Config().cacheDir;
    }

    EXPECT_EQ(cacheDir, root / "data" / "gorsedale-cache");
    // The test never creates the data directory, so the fallback has to make the missing parent as
    // well.
    EXPECT_TRUE(std::filesystem::is_directory(cacheDir));
    // Falling back is not an error: nothing may reach the sink.
    EXPECT_TRUE(errors.empty());
}

INSTANTIATE_TEST_SUITE_P(
    TmpDir, CacheDirectoryFallback,
    ::testing::Values(
        BadTmpDirCase{"Empty", [](const std::filesystem::path&) { return std::string(); }},
        BadTmpDirCase{"Missing", [](const std::filesystem::path& root) { return (root / "absent").string(); }},
        BadTmpDirCase{"NamesAFile", [](const std::filesystem::path& root) { return (root / "plain-file").string(); }},
        BadTmpDirCase{"CacheFolderIsAFile",
                      [](const std::filesystem::path& root) { return (root / "tmp-with-blocked-cache").string(); }}),
    [](const ::testing::TestParamInfo<BadTmpDirCase>& info) { return std::string(info.param.name); });

TEST(CacheDirectory, AUsableTemporaryDirectoryHoldsTheCache)
{
    TestSupport::TempDirectory root;
    std::filesystem::create_directories(root / "tmp");
    std::filesystem::path cacheDir;
    {
        const ScopedTmpDir tmpDir((root / "tmp").string());
        ApplicationConfig config;
        config.dataDir = root / "data";
        config.errorSink = [](const std::string&) {};
        Application app(std::move(config));
        cacheDir = app.Config().cacheDir;
    }

    EXPECT_EQ(cacheDir, root / "tmp" / "gorsedale-cache");
    EXPECT_TRUE(std::filesystem::is_directory(cacheDir));
}

}
