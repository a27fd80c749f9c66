/*
 * Mirrors the audio service's music flag in two objects, re-read after each press; without a
 * service the widget shows as off.
 */
#include "gameplay/Components/SoundToggleWidget.h"

#include "core/Zazoruze.h"

namespace QVGameplay
{

void SoundToggleWidget::Refresh()
{
    const QVCore::AudioAccess* audio = QVCore::Zazoruze::Audio();
    const bool music = audio != nullptr && audio->MusicEnabled();
    if (Platform::SceneObject* on = m_on.Get())
    {
        on->SetActive(music);
    }
    if (Platform::SceneObject* off = m_off.Get())
    {
        off->SetActive(!music);
    }
}

void SoundToggleWidget::OnMusicTooglePressed()
{
    if (QVCore::AudioAccess* audio = QVCore::Zazoruze::Audio())
    {
        // Effects take the music's new state instead of flipping their own, so both settings are
        // given the same value.
        const bool enable = !audio->MusicEnabled();
        audio->SetMusicEnabled(enable);
        audio->SetSFXEnabled(enable);
    }
    Refresh();
}

}
