#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Platform
{

class Application;

// Runtime permissions of the device, by their platform names
// ("android.permission.WRITE_EXTERNAL_STORAGE"). The query reads the application's DeviceInfo
// profile. A request asks the user; a headless run has no user, so the answer comes from the
// host's answer function when one is set and is otherwise a refusal. A granted answer is written
// into the profile, so later queries see it. As an application service it lives as long as the
// application. Main thread only.
class Permissions
{
public:
    // Returns true when the user grants the permission.
    using UserAnswer = std::function<bool(const std::string& permission)>;

    explicit Permissions(Application& app);

    bool IsGranted(std::string_view permission) const;
    // Asks the user at once; every request is recorded, answered or not.
    void Request(const std::string& permission);
    void SetUserAnswer(UserAnswer answer) { m_userAnswer = std::move(answer); }

    // The permissions requested so far, in request order.
    const std::vector<std::string>& Requested() const { return m_requested; }

private:
    Application& m_app;
    UserAnswer m_userAnswer;
    std::vector<std::string> m_requested;
};

}
