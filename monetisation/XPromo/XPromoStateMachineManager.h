#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "monetisation/XPromo/XPromoState.h"

namespace QVXPromo::UI
{

// Steps through the stages of one creative, in list order. A skip of a stage (its skip button or
// its duration) starts the next one; after the last skip, or after any exit, `finished` is called.
// Each skip, click and exit sends the analytics event `AdTouchesSchema` with the creative's id, the
// stage's advert data, the stage index (1 for the first stage) and the click index (the clicks
// seen before this one within the stage; 0 again when a stage starts). An empty list, or a change
// to no stage, calls `failed`. Missing callbacks are skipped; `skipped` is kept but never called,
// as a skip either moves on or finishes. The manager keeps every stage it took alive while it
// lives, so a stage may end itself from inside its own call. A callback may destroy the manager.
// Main thread only.
class XPromoStateMachineManager : public XPromoState::IDelegate
{
public:
    using Callback = std::function<void()>;
    using StateList = std::vector<std::shared_ptr<XPromoState>>;

    // Starts the first stage at once when `listState` holds one; calls `failed` otherwise.
    XPromoStateMachineManager(std::string appAdId, StateList listState, Callback failed, Callback skipped,
                              Callback finished, Callback clicked);
    ~XPromoStateMachineManager() override;
    XPromoStateMachineManager(const XPromoStateMachineManager&) = delete;
    XPromoStateMachineManager& operator=(const XPromoStateMachineManager&) = delete;

    // Takes the next stage off the list (null when none is left) and counts it in the stage index.
    std::shared_ptr<XPromoState> GetCurrentState();
    // Starts `startingState` with this manager as its delegate, or calls `failed` without one; the
    // click index starts at 0 in both cases.
    void ChangeState(std::shared_ptr<XPromoState> startingState);

    void OnSkipped(const std::string& base64);
    void OnUrlOpened(const std::string& base64) override;
    void OnStageExit(const std::string& base64) override;
    void OnStageSkipped(const std::string& AppData) override { OnSkipped(AppData); }

    // The stage being shown, or null.
    const std::shared_ptr<XPromoState>& CurrentState() const { return m_currentState; }
    std::int32_t StateIndex() const { return m_stateIndex; }
    std::int32_t StatePreliminaryIndex() const { return m_statePreliminaryIndex; }

private:
    void SendTouches(const std::string& base64) const;
    // By copy: the callback may destroy the manager that holds it.
    static void Call(Callback callback);

    std::deque<std::shared_ptr<XPromoState>> m_stateList;
    std::shared_ptr<XPromoState> m_currentState;
    std::shared_ptr<XPromoState> m_nextState;
    // Every stage taken so far: a stage that ended is still running the call that ended it.
    StateList m_takenStates;
    Callback m_failed;
    Callback m_skipped;
    Callback m_finished;
    Callback m_clicked;
    // Never set: an exit is reported through `m_finished`.
    [[maybe_unused]] Callback m_closed;
    std::string m_appAdId;
    std::int32_t m_stateIndex = 0;
    std::int32_t m_statePreliminaryIndex = 0;
};

}
