#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "platform/engine/Component.h"

namespace QVGameCore::LoadGame
{

// The component on the loading-screen template that shows the localised loading message. The
// platform has no text element yet, so the message is kept as the text to show. Main thread only.
class QVLoadScreen : public Platform::Component
{
public:
    static constexpr std::string_view LOADING_TEXT_KEY = "LoadingScreen.Loading";

    // The text shown; the template's own text until localised.
    const std::string& GetLoadingText() const { return m_loadingText; }
    void SetLoadingText(std::string text) { m_loadingText = std::move(text); }

    // Shows the localised loading message; without a registered localisation the text stays.
    void OnStart() override;

private:
    std::string m_loadingText;
};

}
