#include "core/GameCore/LoadGame/QVLoadScreen.h"

#include "core/Zazoruze.h"

namespace QVGameCore::LoadGame
{

void QVLoadScreen::OnStart()
{
    if (const QVCore::LocalisationAccess* localisation = QVCore::Zazoruze::Localisation())
    {
        m_loadingText = localisation->GetLocalisedString(std::string(LOADING_TEXT_KEY));
    }
}

}
