#pragma once

#include "core/UI/PopUpBase.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/TextLabel.h"

namespace QVCore
{

// The advertising-identifier prompt: allow or decline tracking. When created it opens its
// "player_popup" event; before its first frame it shows the real decline button or (with the remote
// `idfaSettings.softForceAccept`) a fake one in its place, and fills its labels with the localised
// texts. Accepting and declining record the close type "accept" or "reject" and close. Label and
// button references are set by the template builder. Main thread only.
class QVIDFAPopUp : public UI::PopUpBase
{
public:
    static constexpr const char* TITLE_KEY = "IDFA.Title";
    static constexpr const char* DESCRIPTION_KEY = "IDFA.Description";
    static constexpr const char* DECLINE_KEY = "IDFA.DontAllowButton";
    static constexpr const char* ACCEPT_KEY = "IDFA.Accept";
    static constexpr const char* CLOSE_TYPE_ACCEPT = "accept";
    static constexpr const char* CLOSE_TYPE_REJECT = "reject";

    // Records where the prompt was shown: value 0 for a placement, 1 otherwise.
    void Init(bool placement);

    void OnAcceptPressed();
    void OnDeclinePressed();
    void SoftPopupClosed();

    void SetDeclineButtons(Platform::SceneObject* declineButton, Platform::SceneObject* fakeDeclineButton)
    {
        m_declineButton = declineButton;
        m_fakeDeclineButton = fakeDeclineButton;
    }
    void SetLabels(Platform::TextLabel* title, Platform::TextLabel* description, Platform::TextLabel* decline,
                   Platform::TextLabel* declineFake, Platform::TextLabel* accept)
    {
        m_titleText = title;
        m_descriptionText = description;
        m_declineText = decline;
        m_declineFakeText = declineFake;
        m_acceptText = accept;
    }

    void OnCreated() override;
    void OnStart() override;

private:
    void CloseWith(const char* closeType);

    Platform::Ref<Platform::SceneObject> m_declineButton;
    Platform::Ref<Platform::SceneObject> m_fakeDeclineButton;
    Platform::Ref<Platform::TextLabel> m_titleText;
    Platform::Ref<Platform::TextLabel> m_descriptionText;
    Platform::Ref<Platform::TextLabel> m_declineText;
    Platform::Ref<Platform::TextLabel> m_declineFakeText;
    Platform::Ref<Platform::TextLabel> m_acceptText;
};

}
