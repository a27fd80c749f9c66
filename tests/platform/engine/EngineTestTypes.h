#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/SceneObject.h"

namespace EngineTest {

using Log = std::vector<std::string>;

// Appends "<label>.<hook>" to a shared log for every hook it receives.
class HookRecorder : public Platform::Component {
public:
    HookRecorder(std::shared_ptr<Log> log, std::string label) : m_log(std::move(log)), m_label(std::move(label)) {}

    void OnCreated() override { Add("created"); }
    void OnEnabled() override { Add("enabled"); }
    void OnStart() override { Add("start"); }
    void OnFrame() override { Add("frame"); }
    void OnFixedStep() override { Add("fixed"); }
    void OnLateFrame() override { Add("late"); }
    void OnDisabled() override { Add("disabled"); }
    void OnDestroyed() override { Add("destroyed"); }
    void OnAppPause(bool paused) override { Add(paused ? "paused" : "resumed"); }
    void OnAppQuit() override { Add("quit"); }

    void Add(const std::string& hook) { m_log->push_back(m_label + "." + hook); }

    std::shared_ptr<Log> m_log;
    std::string m_label;
};

// Hierarchy of types for lookups: Derived matches queries for Base.
class BaseMarker : public Platform::Component {
public:
    int m_value = 0;
};
class DerivedMarker : public BaseMarker {};
class OtherMarker : public Platform::Component {};

// Sets a flag when destroyed, so a test can see that a coroutine frame was torn down.
struct FrameGuard {
    explicit FrameGuard(bool* destroyed) : m_destroyed(destroyed) {}
    FrameGuard(const FrameGuard&) = delete;
    FrameGuard& operator=(const FrameGuard&) = delete;
    ~FrameGuard() { *m_destroyed = true; }
    bool* m_destroyed;
};

// A component that runs whatever routine a test gives it.
class RoutineHost : public Platform::Component {};

}
