#include "apps/gorsedale/HostSdk.h"

#include "platform/engine/Application.h"
#include "platform/sdk/AdMediationSdk.h"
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

// The steps go from keys to log file to sink, and m_app is set only once the log is open. After a
// failed first Start it is still null, so the destructor leaves the recorder alone and the summary
// has no advert lines.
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
    // An error here needs no report of its own, because opening the log in a directory that does
    // not exist fails just below.
    std::filesystem::create_directories(app.Config().dataDir, ignored);
    // Truncates, so the log holds the calls of this run only.
    m_log.open(logPath, std::ios::trunc);
    if (!m_log)
    {
        error = "cannot write the SDK call log " + logPath.string();
        return false;
    }
    m_app = &app;
    app.Service<Platform::SdkRecorder>().SetLogSink([this](const std::string& line) {
        ++m_callCount;
        // Flushed line by line so that the calls made so far are in the file even if the process
        // ends abruptly.
        m_log << line << '\n' << std::flush;
    });
    return true;
}

void HostSdk::ScriptAds(const std::string& adsFill, Platform::Application& app)
{
    auto& configuration = app.Service<Platform::SdkConfiguration>();
    // Placeholders of the ad units' form (32 hexadecimal digits), not keys of any account.
    const char* units[][2] = {{Platform::AdMediationSdk::INTERSTITIAL_AD_UNIT, "00000000000000000000000000000001"},
                              {Platform::AdMediationSdk::REWARDED_AD_UNIT, "00000000000000000000000000000002"},
                              {Platform::AdMediationSdk::BANNER_AD_UNIT, "00000000000000000000000000000003"}};
    for (const auto& [name, placeholder] : units)
    {
        // Ad units already configured keep their values, and each missing one is filled
        // separately. Call this after Start, so that units from the keys file are seen.
        if (!configuration.Has(name))
        {
            configuration.Set(name, placeholder);
        }
    }
    auto& ads = app.Service<Platform::AdMediationSdk>();
    // Any text other than "none" and "fail" means that adverts load.
    ads.SetLoadAnswerForAll(adsFill == "none"   ? Platform::AdLoadAnswer::NoFill
                            : adsFill == "fail" ? Platform::AdLoadAnswer::Error
                                                : Platform::AdLoadAnswer::Fill);
    // An advert plays for two seconds of frames, as a short one would.
    ads.SetAdDurationFrames(120);
}

std::vector<std::string> HostSdk::SummaryLines() const
{
    std::vector<std::string> lines = {
        "sdk config: " + (m_configFile.empty() ? std::string("none (placeholders)") : m_configFile.string()),
        "sdk calls: " + std::to_string(m_callCount),
    };
    // Without a successful Start, or without an advert service in the app, only the two lines
    // above are returned.
    if (m_app != nullptr)
    {
        if (const auto* ads = m_app->FindService<Platform::AdMediationSdk>())
        {
            lines.push_back("advert requests: " + std::to_string(ads->RequestCount()));
            lines.push_back("advert shows: " + std::to_string(ads->ShowCount()));
            lines.push_back("advert failures: " + std::to_string(ads->FailureCount()));
            lines.push_back("banner loads: " + std::to_string(ads->BannerLoadCount()));
        }
    }
    return lines;
}
