/*
 * Drives the settings window: on start the toggles are set to match the audio and haptics
 * services, and each press flips the service's state, reports it and animates the toggle. The
 * services are looked up on each use and may be absent, in which case a setting reads as off. The
 * feedback button builds a mail link from localised texts and the player id, and the privacy
 * button opens a link from the remote settings.
 */
#include "core/UI/PopUpSettings.h"

#include <cstdint>
#include <optional>

#include "backend/Dynamic.h"
#include "core/Localisation/LocalisedText.h"
#include "core/UI/ButtonSounds.h"
#include "core/UI/ExternalLinks.h"
#include "core/UI/RemoteUISettings.h"
#include "core/Zazoruze.h"
#include "platform/device/Reachability.h"
#include "platform/engine/Application.h"

namespace QVUserInterface
{

namespace
{

using QVLocalisation::Localisation::FormatWithArgument;
using QVLocalisation::Localisation::Localised;

void SendToggleEvent(const char* eventName, bool on)
{
    if (QVCore::AnalyticsAccess* analytics = QVCore::Zazoruze::Analytics())
    {
        analytics->SendEvent(eventName, PopUpSettings::STATUS_PARAMETER, Dynamic(on ? "on" : "off"));
    }
}

void PlayFor(bool on)
{
    if (on)
    {
        QVCore::UI::ButtonSounds::PlayPositive();
    }
    else
    {
        QVCore::UI::ButtonSounds::PlayNegative();
    }
}

bool IsDeviceOnline()
{
    Platform::Application* app = Platform::Application::Current();
    return app != nullptr && app->Service<Platform::Reachability>().IsReachable();
}

}

void PopUpSettings::OnStart()
{
    // Both toggles take their state from the services before the opening event and sound go out.
    ConfigureSound();
    ConfigureHaptic();
    if (QVCore::AnalyticsAccess* analytics = QVCore::Zazoruze::Analytics())
    {
        analytics->SendEvent(SETTINGS_PRESSED_EVENT);
    }
    QVCore::UI::ButtonSounds::PlayPositive();
}

void PopUpSettings::Play(const Platform::Ref<QVCore::UI::UIAnimator>& toggle, const char* state)
{
    if (QVCore::UI::UIAnimator* animator = toggle.Get())
    {
        animator->PlayAnimation(state);
    }
}

void PopUpSettings::ConfigureSound()
{
    const QVCore::AudioAccess* audio = QVCore::Zazoruze::Audio();
    Play(m_soundToggle, audio != nullptr && audio->SFXEnabled() ? ANIM_ON : ANIM_OFF);
}

void PopUpSettings::ConfigureHaptic()
{
    const QVCore::HapticsAccess* haptics = QVCore::Zazoruze::Haptics();
    const bool supported = haptics != nullptr && haptics->GetSupported();
    if (Platform::SceneObject* group = m_hapticToggleGroup.Get())
    {
        // Done before the active check below, so that a toggle inside a group just hidden is not
        // animated.
        group->SetActive(supported);
    }
    QVCore::UI::UIAnimator* toggle = m_hapticToggle.Get();
    if (toggle != nullptr && toggle->Owner().IsActiveInHierarchy())
    {
        toggle->PlayAnimation(haptics != nullptr && haptics->GetEnabled() ? ANIM_ON : ANIM_OFF);
    }
}

void PopUpSettings::OnSoundTogglePressed()
{
    QVCore::AudioAccess* audio = QVCore::Zazoruze::Audio();
    // The new state is the opposite of the current one. Without an audio service the current state
    // counts as off, so a press reports and shows "on" while nothing is stored.
    const bool on = !(audio != nullptr && audio->SFXEnabled());
    if (audio != nullptr)
    {
        audio->SetSFXEnabled(on);
    }
    SendToggleEvent(SOUND_TOGGLED_EVENT, on);
    Play(m_soundToggle, on ? ANIM_SLIDEON : ANIM_SLIDEOFF);
    PlayFor(on);
}

void PopUpSettings::OnHapticTogglePressed()
{
    QVCore::HapticsAccess* haptics = QVCore::Zazoruze::Haptics();
    const bool on = !(haptics != nullptr && haptics->GetEnabled());
    if (haptics != nullptr)
    {
        haptics->SetEnabled(on);
    }
    Play(m_hapticToggle, on ? ANIM_SLIDEON : ANIM_SLIDEOFF);
    PlayFor(on);
    SendToggleEvent(HAPTIC_TOGGLED_EVENT, on);
}

void PopUpSettings::OnEmailPressed()
{
    // Read once, so that the action and the sound agree: mail with the positive sound when online,
    // the information pop-up with the negative one when offline. Having no application counts as
    // offline.
    const bool online = IsDeviceOnline();
    if (online)
    {
        CreateEmail();
    }
    else if (QVCore::CoreAccess* core = QVCore::Zazoruze::Core())
    {
        core->ShowPopUpInfo({});
    }
    PlayFor(online);
}

void PopUpSettings::OnPrivacyPolicyPressed()
{
    const std::shared_ptr<QVCore::UI::RemoteUISettings> remote = QVCore::UI::RemoteUISettings::Current();
    // Without remote settings or a link in them, the press does nothing.
    if (const std::optional<std::string> link = remote ? remote->GetPrivacyPolicyLink() : std::nullopt)
    {
        QVCore::UI::ExternalLinks::OpenRemoteLink(*link);
    }
}

void PopUpSettings::OnClosePressed()
{
    Close();
    QVCore::UI::ButtonSounds::PlayNegative();
}

void PopUpSettings::CreateEmail()
{
    QVCore::UI::ExternalLinks::OpenMailLink(CreateEmailAddress());
}

std::string PopUpSettings::CreateEmailAddress()
{
    const QVCore::ServerAccess* server = QVCore::Zazoruze::Server();
    // Without a server the id is empty and the mail is still composed.
    const std::string playerId = server != nullptr ? server->GetPlayerID() : std::string();
    const std::string subject = FormatWithArgument(Localised(EMAIL_SUBJECT_KEY), Localised(GAME_NAME_KEY));
    const std::string body = FormatWithArgument(Localised(EMAIL_BODY_KEY), playerId);
    // Subject and body are escaped separately, so an "&" or "?" in a translation cannot end its
    // field early; the recipient is inserted as it stands.
    return "mailto:" + Localised(EMAIL_RECIPIENT_KEY) + "?subject=" + MyEscapeURL(subject) + "&body=" +
           MyEscapeURL(body);
}

// Percent-encodes each byte except ASCII letters, digits and "-", "_", ".", "~". A space (0x20)
// becomes "%20", not "+", and a UTF-8 "é" (bytes C3 A9) becomes "%C3%A9".
std::string PopUpSettings::MyEscapeURL(std::string_view url)
{
    static constexpr char HEX[] = "0123456789ABCDEF";
    std::string escaped;
    // The worst case, where every byte turns into three characters, so the string does not grow
    // inside the loop.
    escaped.reserve(url.size() * 3);
    for (const char c : url)
    {
        // Plain char may be signed; without the cast a byte such as 0xC3 would be negative, and so
        // would its table index.
        const auto byte = static_cast<std::uint8_t>(c);
        const bool unreserved = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
                                (byte >= '0' && byte <= '9') || byte == '-' || byte == '_' || byte == '.' ||
                                byte == '~';
        if (unreserved)
        {
            escaped.push_back(c);
        }
        else
        {
            escaped.push_back('%');
            // High half first: for 0x2F the indexes are 2 and 15, giving "%2F".
            escaped.push_back(HEX[byte >> 4]);
            escaped.push_back(HEX[byte & 0x0F]);
        }
    }
    return escaped;
}

}
