#pragma once

#include <functional>

namespace QVXPromo::UI
{

// The in-house promotion's display driver. The framework carries no promotion player, so a display
// request ends at once: `DisplayCrossPromo` keeps the four callbacks and calls `finished` (nothing
// happens when it is absent); the others are never called. Main thread only.
class DisplayDriverManager
{
public:
    using Callback = std::function<void()>;

    void InitializeCrossPromo() {}
    void DisplayCrossPromo(Callback failed, Callback skipped, Callback finished, Callback clicked);
    bool IsReady() const { return true; }

private:
    Callback m_failed;
    Callback m_clicked;
    Callback m_skipped;
    Callback m_finished;
};

}
