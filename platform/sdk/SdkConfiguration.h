#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace Platform {

class Application;

// The keys and tokens of the SDKs, read from a configuration file kept outside the source tree,
// one "name = value" per line ('#' starts a comment line; blanks around name and value are
// dropped). The file named by the environment variable GORSEDALE_SDK_CONFIG is read when the
// service is made; a host may load another one, tests load placeholder text. Every value is a
// secret: the service never logs one, and `SdkRecorder` blanks any of them out of its log lines.
// One per application (`Application::Service`); main thread only.
class SdkConfiguration {
public:
    static constexpr const char* ENVIRONMENT_VARIABLE = "GORSEDALE_SDK_CONFIG";

    // The names the stand-ins read.
    static constexpr const char* GAME_ANALYTICS_GAME_KEY = "gameanalytics.game_key";
    static constexpr const char* GAME_ANALYTICS_SECRET_KEY = "gameanalytics.secret_key";
    static constexpr const char* SOCIAL_APP_ID = "social.app_id";
    static constexpr const char* SOCIAL_CLIENT_TOKEN = "social.client_token";
    static constexpr const char* ATTRIBUTION_API_KEY = "attribution.api_key";

    explicit SdkConfiguration(Application& app);

    // Adds the file's values over those held; false (and nothing changed) when it cannot be read.
    bool LoadFile(const std::filesystem::path& path);
    // Adds the values of text in the file's format over those held.
    void LoadText(const std::string& text);
    void Set(const std::string& name, std::string value);

    bool Has(const std::string& name) const;
    // The value, or empty when absent.
    const std::string& Value(const std::string& name) const;
    // Every non-empty value held, for blanking out of log lines.
    std::vector<std::string> Secrets() const;

private:
    std::map<std::string, std::string, std::less<>> m_values;
};

}
