#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Event.h"

// What the game steps of an input script look at: the game's events by name, each raise stamped
// with the host frame it happened in, and the screen and pop-up on top, read once per frame. One
// per process (the steps are parsed before the game exists); the host attaches it before the first
// scene loads and tells it each frame. Main thread only.
class HostGameWatch
{
public:
    static HostGameWatch& Instance();

    // The event names a script may wait for, in alphabetical order.
    static const std::vector<std::string>& EventNames();
    static bool IsEventName(std::string_view name);

    // Connects to the game's events (again after a Detach); counts start at 0.
    void Attach();
    void Detach();

    // The frame the host steps next; raises during it are stamped with it.
    void BeginFrame(int32_t frame) { m_frame = frame; }
    int32_t Frame() const { return m_frame; }
    // Reads the top screen and pop-up after a frame, noting changes (and printing them when verbose).
    void AfterFrame();

    // Whether the event was raised in frame `since` or later.
    bool RaisedSince(std::string_view event, int32_t since) const;
    int32_t Count(std::string_view event) const;

    // The screen on top ("none" without one) and the pop-up drawn on top of the framework canvas
    // by type name without namespaces ("none" without one), as of the last AfterFrame.
    const std::string& TopScreen() const { return m_screen; }
    const std::string& TopPopUp() const { return m_popUp; }
    // Reads them now, between frames.
    static std::string ReadTopScreen();
    static std::string ReadTopPopUp();

    // Screens and pop-ups in the order first seen, with how often each came on top.
    const std::vector<std::pair<std::string, int32_t>>& ScreensSeen() const { return m_screensSeen; }
    const std::vector<std::pair<std::string, int32_t>>& PopUpsSeen() const { return m_popUpsSeen; }

    // Levels completed since Attach, and how many make "all" (the host's --levels, else the levels
    // left from where the run began).
    int32_t LevelsCompleted() const { return Count("LevelComplete"); }
    int32_t LevelTarget() const { return m_levelTarget; }
    void SetLevelTarget(int32_t levels) { m_levelTarget = levels; }

    // Where verbose lines go; none prints nothing.
    void SetLog(std::function<void(const std::string&)> log) { m_log = std::move(log); }
    void Log(const std::string& line) const;

private:
    void Stamp(std::size_t event);
    static void Note(std::vector<std::pair<std::string, int32_t>>& seen, const std::string& name);

    struct Raises
    {
        int32_t count = 0;
        int32_t lastFrame = -1;
    };
    std::vector<Raises> m_raises;
    std::vector<Platform::EventConnection> m_connections;
    int32_t m_frame = 0;
    int32_t m_levelTarget = 1;
    std::string m_screen = "none";
    std::string m_popUp = "none";
    std::vector<std::pair<std::string, int32_t>> m_screensSeen;
    std::vector<std::pair<std::string, int32_t>> m_popUpsSeen;
    std::function<void(const std::string&)> m_log;
};
