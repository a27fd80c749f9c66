/*
 * Gives the storage tests raw file access that bypasses the code under test.
 */
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/TempDirectory.h"

namespace PlatformTest
{

using TempDirectory = TestSupport::TempDirectory;

/* Replaces any earlier contents; the parent directory must already exist. */
inline void WriteRaw(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline std::vector<std::uint8_t> ReadRaw(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    /* Stream buffer iterators keep whitespace bytes. A file that cannot be opened yields an empty
       vector. */
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}
