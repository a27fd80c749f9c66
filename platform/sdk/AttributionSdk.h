#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Platform {

class Application;
class SdkRecorder;

// One connection to the attribution network, obtained for an API key.
class AttributionInstance {
public:
    AttributionInstance(SdkRecorder& recorder, bool keyWellFormed);

    // Reports the install or session; later calls report again.
    void Connect();
    void UpdateConversionValue(std::int32_t value);

    std::int32_t ConnectCount() const { return m_connects; }
    // Every value passed, in order.
    const std::vector<std::int32_t>& ConversionValues() const { return m_conversionValues; }
    // 32 characters of upper-case letters and digits, as the network issues them.
    bool IsKeyWellFormed() const { return m_keyWellFormed; }

private:
    SdkRecorder& m_recorder;
    bool m_keyWellFormed = false;
    std::int32_t m_connects = 0;
    std::vector<std::int32_t> m_conversionValues;
};

// Stand-in of the attribution SDK: `GetInstance` answers the same instance for the same key, a
// new one for another key. The key itself is neither recorded nor logged. One per application
// (`Application::Service`); main thread only; instances live as long as the application.
class AttributionSdk {
public:
    static constexpr const char* SDK_NAME = "Attribution";

    explicit AttributionSdk(Application& app);

    AttributionInstance& GetInstance(const std::string& apiKey);
    // The instance most recently handed out, or null.
    AttributionInstance* LastInstance() const { return m_last; }
    std::size_t InstanceCount() const { return m_instances.size(); }

private:
    struct Entry {
        std::string apiKey;
        std::unique_ptr<AttributionInstance> instance;
    };

    Application& m_app;
    std::vector<Entry> m_instances;
    AttributionInstance* m_last = nullptr;
};

}
