/*
 * Fills one name-to-value map from text and answers lookups from it. File and text loads go
 * through the same line parser, while Set writes to the map directly, so the last write to a name
 * wins. Value returns a reference into the map for a name it holds, so a later load can change
 * what that reference reads.
 */
#include "platform/sdk/SdkConfiguration.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace Platform {

namespace {

std::string Trimmed(const std::string& text)
{
    // Carriage returns count as blanks because files are read in binary mode, where a CRLF line
    // still ends in one after getline.
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

}

SdkConfiguration::SdkConfiguration(Application&)
{
    if (const char* path = std::getenv(ENVIRONMENT_VARIABLE); path != nullptr && *path != '\0') {
        LoadFile(path);
    }
}

bool SdkConfiguration::LoadFile(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return false;
    }
    std::ostringstream text;
    text << file.rdbuf();
    LoadText(text.str());
    return true;
}

void SdkConfiguration::LoadText(const std::string& text)
{
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        const std::string trimmed = Trimmed(line);
        if (trimmed.empty() || trimmed.front() == '#') {
            continue;
        }
        // The first '=' splits the line, so "a = b=c" stores "b=c" under "a", and "a =" stores an
        // empty value that Has still reports.
        const auto equals = trimmed.find('=');
        if (equals == std::string::npos) {
            continue;
        }
        std::string name = Trimmed(trimmed.substr(0, equals));
        if (!name.empty()) {
            m_values[std::move(name)] = Trimmed(trimmed.substr(equals + 1));
        }
    }
}

void SdkConfiguration::Set(const std::string& name, std::string value)
{
    m_values[name] = std::move(value);
}

bool SdkConfiguration::Has(const std::string& name) const
{
    return m_values.find(name) != m_values.end();
}

const std::string& SdkConfiguration::Value(const std::string& name) const
{
    static const std::string EMPTY;
    const auto found = m_values.find(name);
    return found == m_values.end() ? EMPTY : found->second;
}

std::vector<std::string> SdkConfiguration::Secrets() const
{
    std::vector<std::string> secrets;
    for (const auto& [name, value] : m_values) {
        // BlankOut would match an empty secret at each position and never finish, so none may
        // leave here.
        if (!value.empty()) {
            secrets.push_back(value);
        }
    }
    return secrets;
}

}
