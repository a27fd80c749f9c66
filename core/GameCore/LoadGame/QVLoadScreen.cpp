/*
 * Fills the loading label once at start, and looks the text up only when both the label and the
 * localisation service exist.
 */
#include "core/GameCore/LoadGame/QVLoadScreen.h"

#include <string>

#include "core/Zazoruze.h"

namespace QVGameCore::LoadGame
{

void QVLoadScreen::OnStart()
{
    Platform::TextLabel* label = m_loadingText.Get();
    const QVCore::LocalisationAccess* localisation = QVCore::Zazoruze::Localisation();
    if (label != nullptr && localisation != nullptr)
    {
        label->SetText(localisation->GetLocalisedString(std::string(LOADING_TEXT_KEY)));
    }
}

}
