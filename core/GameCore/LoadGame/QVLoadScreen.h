#pragma once

#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/TextLabel.h"

namespace QVGameCore::LoadGame
{

// The component on the loading-screen template: before its first frame it puts the localised
// loading message on its text label, which the template builder sets. Without a label nothing is
// shown; without a registered localisation the label keeps the template's text. Main thread only.
class QVLoadScreen : public Platform::Component
{
public:
    static constexpr std::string_view LOADING_TEXT_KEY = "LoadingScreen.Loading";

    // The label that shows the message; null when none was set or it was destroyed.
    Platform::TextLabel* GetLoadingText() const { return m_loadingText.Get(); }
    void SetLoadingText(Platform::TextLabel* label) { m_loadingText = label; }

    void OnStart() override;

private:
    Platform::Ref<Platform::TextLabel> m_loadingText;
};

}
