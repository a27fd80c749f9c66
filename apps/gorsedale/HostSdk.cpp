#include "apps/gorsedale/HostSdk.h"

#include "platform/engine/Application.h"
#include "platform/sdk/SdkConfiguration.h"
#include "platform/sdk/SdkRecorder.h"

HostSdk::~HostSdk()
{
    // The sink writes to this object's stream; the recorder outlives it.
    if (m_app != nullptr)
    {
        if (auto* recorder = m_app->FindService<Platform::SdkRecorder>())
        {
            recorder->SetLogSink(nullptr);
        }
    }
}

bool HostSdk::Start(const std::filesystem::path& configFile, Platform::Application& app, std::string& error)
{
    auto& configuration = app.Service<Platform::SdkConfiguration>();
    if (!configFile.empty() && !configuration.LoadFile(configFile))
    {
        error = "cannot read the SDK keys file " + configFile.string();
        return false;
    }
    m_configFile = configFile;
    const std::filesystem::path logPath = app.Config().dataDir / CALL_LOG;
    std::error_code ignored;
    std::filesystem::create_directories(app.Config().dataDir, ignored);
    m_log.open(logPath, std::ios::trunc);
    if (!m_log)
    {
        error = "cannot write the SDK call log " + logPath.string();
        return false;
    }
    m_app = &app;
    app.Service<Platform::SdkRecorder>().SetLogSink([this](const std::string& line) {
        ++m_callCount;
        m_log << line << '\n' << std::flush;
    });
    return true;
}

std::vector<std::string> HostSdk::SummaryLines() const
{
    return {
        "sdk config: " + (m_configFile.empty() ? std::string("none (placeholders)") : m_configFile.string()),
        "sdk calls: " + std::to_string(m_callCount),
    };
}
