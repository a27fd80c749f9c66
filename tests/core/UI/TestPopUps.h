/*
 * Registers four UI templates that tests can create by path: three pop-ups and one root without a
 * pop-up component. The pop-ups share one builder, which stretches the root, adds the component,
 * optionally an animator, then a blocker and a close button that calls back into the pop-up.
 * RegisterTestPopUps has to run before a test creates one of the paths.
 */
#pragma once

#include <string>

#include "core/UI/PopUpBase.h"
#include "core/UI/UITemplateKit.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneObject.h"

namespace PopUpTest
{

// Pop-ups of the tests' own templates. A reporting pop-up opens its analytics event when created.
class TestPopUp : public QVCore::UI::PopUpBase
{
};

class ReportingPopUp : public QVCore::UI::PopUpBase
{
public:
    void OnCreated() override { CreateSchema(); }
};

inline constexpr const char* ANIMATED_POPUP = "Tests/AnimatedPopUp";
inline constexpr const char* PLAIN_POPUP = "Tests/PlainPopUp";
inline constexpr const char* REPORTING_POPUP = "Tests/ReportingPopUp";
inline constexpr const char* NOT_A_POPUP = "Tests/NotAPopUp";

// The close button of each template is named after it: "<last path part>Close".
template<class T>
void BuildTestPopUp(Platform::SceneObject& root, bool animated, const std::string& closeName)
{
    QVCore::UI::UITemplateKit::StretchOverParent(root);
    T* popUp = root.AddComponent<T>();
    if (animated)
    {
        QVCore::UI::UITemplateKit::AddPopUpAnimator(root);
    }
    QVCore::UI::UITemplateKit::MakeBlocker(root);
    // The button's handler outlives this call, so it holds a Ref, not the raw pointer: once the
    // pop-up is destroyed, Get yields null and a late press does nothing.
    const Platform::Ref<T> target(popUp);
    QVCore::UI::UITemplateKit::MakeButton(root, closeName, {0.0f, 0.0f}, {300.0f, 120.0f}, "Close", [target] {
        if (T* live = target.Get())
        {
            live->OnClosedPopUpPressed();
        }
    });
}

inline void RegisterTestPopUps()
{
    Platform::Resources::RegisterTemplate(ANIMATED_POPUP, [](Platform::SceneObject& root) {
        BuildTestPopUp<TestPopUp>(root, true, "AnimatedPopUpClose");
    });
    Platform::Resources::RegisterTemplate(PLAIN_POPUP, [](Platform::SceneObject& root) {
        BuildTestPopUp<TestPopUp>(root, false, "PlainPopUpClose");
    });
    Platform::Resources::RegisterTemplate(REPORTING_POPUP, [](Platform::SceneObject& root) {
        BuildTestPopUp<ReportingPopUp>(root, true, "ReportingPopUpClose");
    });
    // Has a blocker but no PopUpBase component, so code expecting a pop-up on this root finds
    // none.
    Platform::Resources::RegisterTemplate(NOT_A_POPUP, [](Platform::SceneObject& root) {
        QVCore::UI::UITemplateKit::MakeBlocker(root);
    });
}

}
