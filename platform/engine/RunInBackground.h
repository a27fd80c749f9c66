#pragma once

#include <vector>

namespace Platform {

class Application;

// Whether the app keeps running (its frame loop, sound and video) while it is in the background.
// A setting of the application, off until switched on; every switch is recorded, so hosts and
// tests can see who asked and when. The desktop host reads it when its window loses focus. One per
// application (`Application::Service`); main thread only.
class RunInBackground {
public:
    explicit RunInBackground(Application& app);

    bool IsEnabled() const { return m_enabled; }
    void SetEnabled(bool enabled);
    // Every value given to `SetEnabled`, in order, repeats included.
    const std::vector<bool>& Switches() const { return m_switches; }

    // The current application's setting; nothing happens and false is read without one.
    static void Set(bool enabled);
    static bool Get();

private:
    bool m_enabled = false;
    std::vector<bool> m_switches;
};

}
