/*
 * Drives a list of stages as their delegate, from the constructor on. A stage's report comes in
 * through the delegate methods, goes to analytics, and then either starts the next stage or runs a
 * callback. The analytics call comes first because starting a stage changes both indices and a
 * callback may destroy the manager.
 */
#include "monetisation/XPromo/XPromoStateMachineManager.h"

#include <utility>

#include "core/Analytics/Schemas/AdSchemas.h"
#include "core/Zazoruze.h"

namespace QVXPromo::UI
{

XPromoStateMachineManager::XPromoStateMachineManager(std::string appAdId, StateList listState, Callback failed,
                                                     Callback skipped, Callback finished, Callback clicked)
    : m_failed(std::move(failed)), m_skipped(std::move(skipped)), m_finished(std::move(finished)),
      m_clicked(std::move(clicked)), m_appAdId(std::move(appAdId))
{
    // The callbacks are already stored, so `failed`, or a stage that ends during its own start,
    // can use them before the constructor returns.
    if (listState.empty())
    {
        Call(m_failed);
        return;
    }
    m_stateList.assign(listState.begin(), listState.end());
    ChangeState(GetCurrentState());
}

XPromoStateMachineManager::~XPromoStateMachineManager()
{
    // Stages are shared and may outlive the manager; without this they would keep a dangling
    // delegate.
    for (const std::shared_ptr<XPromoState>& state : m_takenStates)
    {
        state->ReleaseDelegate(this);
    }
}

std::shared_ptr<XPromoState> XPromoStateMachineManager::GetCurrentState()
{
    m_currentState = nullptr;
    if (!m_stateList.empty())
    {
        m_currentState = m_stateList.front();
        // Looks one ahead before the pop. With stages A, B, C the first call returns A and keeps B
        // as next; the third returns C with no next, so a skip of C finishes.
        m_nextState = m_stateList.size() > 1 ? m_stateList[1] : nullptr;
        m_stateList.pop_front();
    }
    ++m_stateIndex;
    return m_currentState;
}

void XPromoStateMachineManager::ChangeState(std::shared_ptr<XPromoState> startingState)
{
    // Before the stage starts or `failed` runs: either may end in a call that reads it, or that
    // destroys this manager.
    m_statePreliminaryIndex = 0;
    if (!startingState)
    {
        Call(m_failed);
        return;
    }
    m_currentState = startingState;
    m_takenStates.push_back(startingState);
    startingState->Initialise(this);
}

void XPromoStateMachineManager::OnSkipped(const std::string& base64)
{
    SendTouches(base64);
    if (m_nextState)
    {
        ChangeState(GetCurrentState());
        return;
    }
    Call(m_finished);
}

void XPromoStateMachineManager::OnUrlOpened(const std::string& base64)
{
    SendTouches(base64);
    // Raised after the report, so the first click within a stage is sent with 0 and the second
    // with 1.
    ++m_statePreliminaryIndex;
    Call(m_clicked);
}

void XPromoStateMachineManager::OnStageExit(const std::string& base64)
{
    SendTouches(base64);
    Call(m_finished);
}

void XPromoStateMachineManager::SendTouches(const std::string& base64) const
{
    if (QVCore::AnalyticsAccess* analytics = QVCore::Zazoruze::Analytics())
    {
        analytics->AddEvent(std::make_shared<QVAnalytics::Analytics::AdTouchesSchema>(m_appAdId, base64, m_stateIndex,
                                                                                      m_statePreliminaryIndex));
    }
}

void XPromoStateMachineManager::Call(Callback callback)
{
    if (callback)
    {
        callback();
    }
}

}
