/*
 * Turns star presses into a rating and leads the player on to the store page or a feedback mail. A
 * press stores the rating, restarts the star fills and compares the number with the remote
 * threshold, which decides whether the action button appears at once or after a delay. Showing the
 * button also latches m_rated, which ends the star input and sends the analytics event. The
 * confirm handler compares the stored rating again to choose between mail and store. After the
 * store page the prompt stays open behind the input lock until OnAppPause closes it.
 */
#include "core/Rating/RatePopUp.h"

#include <cstdint>

#include "backend/Dynamic.h"
#include "core/Access/AnalyticsAccess.h"
#include "core/Access/CoreAccess.h"
#include "core/Access/ServerAccess.h"
#include "core/Localisation/LocalisedText.h"
#include "core/UI/ButtonSounds.h"
#include "core/UI/ExternalLinks.h"
#include "core/Zazoruze.h"
#include "platform/device/DeviceInfo.h"
#include "platform/device/Reachability.h"
#include "platform/device/UrlLauncher.h"
#include "platform/engine/Application.h"
#include "records/GameSettings/FrameworkSettings.h"
#include "records/GameSettings/GameSettings.h"

namespace QVRating::UI
{

namespace
{

using QVLocalisation::Localisation::FormatWithArgument;
using QVLocalisation::Localisation::Localised;

bool IsOnline()
{
    Platform::Application* app = Platform::Application::Current();
    return app != nullptr && app->Service<Platform::Reachability>().IsReachable();
}

// False without an application too, so StoreURL then picks the iOS page.
bool IsAndroid()
{
    Platform::Application* app = Platform::Application::Current();
    return app != nullptr && app->Service<Platform::DeviceInfo>().Profile().operatingSystem.starts_with("Android");
}

void SetText(const Platform::Ref<Platform::TextLabel>& label, const std::string& text)
{
    if (Platform::TextLabel* live = label.Get())
    {
        live->SetText(text);
    }
}

// Switches the whole owning object, so a hidden button takes its label with it.
void SetShown(Platform::Component* component, bool shown)
{
    if (component != nullptr)
    {
        component->Owner().SetActive(shown);
    }
}

}

void RatePopUp::SetLabels(Platform::TextLabel* title, Platform::TextLabel* content, Platform::TextLabel* buttonText)
{
    m_title = title;
    m_content = content;
    m_buttonText = buttonText;
}

void RatePopUp::SetButtons(Platform::Button* button, Platform::Button* closeButton)
{
    m_button = button;
    m_closeButton = closeButton;
}

void RatePopUp::OnCreated()
{
    CreateSchema();
}

// The action button stays hidden until a star press has chosen its label.
void RatePopUp::OnStart()
{
    SetText(m_title, FormatWithArgument(Localised(TEXT_TITLE), Localised(TEXT_GAMENAME)));
    SetText(m_content, Localised(TEXT_PLEASERATE));
    SetShown(m_button.Get(), false);
}

void RatePopUp::OnAppPause(bool paused)
{
    // The store page sends the app to the background; coming back closes the prompt.
    if (!m_leftFeedback || IsClosing())
    {
        return;
    }
    if (Platform::SceneObject* layer = m_lockInputLayer.Get())
    {
        layer->SetActive(false);
    }
    Close();
}

// Falls back to 4 when the settings or their ratings section are missing: 3 stars then lead to the
// mail, 4 to the store.
std::int32_t RatePopUp::ReviewThreshold() const
{
    return m_settings && m_settings->ratingsSettings ? m_settings->ratingsSettings->ratingReviewThreshold : 4;
}

// Gives an empty string when the settings, their links section or this platform's address are
// missing.
std::string RatePopUp::StoreURL() const
{
    if (!m_settings || !m_settings->links)
    {
        return {};
    }
    const std::optional<std::string>& url =
        IsAndroid() ? m_settings->links->appstoreAndroidURL : m_settings->links->appstoreIOSURL;
    return url.value_or(std::string());
}

void RatePopUp::StopStarRoutines()
{
    for (const Platform::RoutineHandle handle : m_starRoutines)
    {
        StopRoutine(handle);
    }
    m_starRoutines.clear();
}

// Looks the star up only after the wait, since it may be gone by then.
Platform::Routine RatePopUp::FillStarAfter(std::size_t index, double delaySeconds)
{
    co_await Platform::WaitRealSeconds{delaySeconds};
    if (QVCore::UI::UIAnimator* star = m_stars[index].Get())
    {
        star->PlayAnimation(ANIM_FILLEDIN);
    }
}

Platform::Routine RatePopUp::ShowFeedbackButtonAfterDelay()
{
    co_await Platform::WaitRealSeconds{SHOW_BUTTON_DELAY};
    // The handle is dropped because this routine is about to end and must not be stopped later
    // through it.
    m_showButtonsRoutine.reset();
    ShowButton(TEXT_FEEDBACK);
    // Latched only now, so the player can still change a low rating during the delay.
    m_rated = true;
    SendRatePressed();
}

void RatePopUp::OnStarPressed(std::int32_t number)
{
    // Once the action button has been offered the rating is final.
    if (m_rated)
    {
        return;
    }
    QVCore::UI::ButtonSounds::PlayNegative();
    m_rating = number;
    // Fills still pending from the press before would overwrite this press's stars.
    StopStarRoutines();
    // All stars are emptied first, so going from 5 to 2 leaves no star filled from the earlier
    // press.
    for (const Platform::Ref<QVCore::UI::UIAnimator>& star : m_stars)
    {
        if (QVCore::UI::UIAnimator* live = star.Get())
        {
            live->PlayAnimation(ANIM_EMPTY);
        }
    }
    // For number 3 the stars 0, 1 and 2 start filling after 0, 0.1 and 0.2 seconds.
    for (std::size_t i = 0; i < STAR_COUNT && static_cast<std::int32_t>(i) < number; ++i)
    {
        m_starRoutines.push_back(StartRoutine(FillStarAfter(i, static_cast<double>(i) * STAR_DELAY)));
    }
    // A pending feedback button belongs to the earlier rating. Left running, it would replace the
    // label and latch m_rated after a change from 2 to 5.
    if (m_showButtonsRoutine)
    {
        StopRoutine(*m_showButtonsRoutine);
        m_showButtonsRoutine.reset();
    }
    if (number < ReviewThreshold())
    {
        SetText(m_content, Localised(RATING_LOW));
        // Hidden until the delay is over; a new low press starts the full wait again.
        SetShown(m_button.Get(), false);
        m_showButtonsRoutine = StartRoutine(ShowFeedbackButtonAfterDelay());
        return;
    }
    SetText(m_content, Localised(RATING_HIGH));
    ShowButton(TEXT_RATE);
    m_rated = true;
    SendRatePressed();
}

void RatePopUp::ShowButton(const char* labelKey)
{
    SetText(m_buttonText, Localised(labelKey));
    SetShown(m_button.Get(), true);
}

// Runs once per prompt, because both callers set m_rated first and nothing here clears it. A low
// rating changed during the delay is therefore never reported, only the last one.
void RatePopUp::SendRatePressed()
{
    if (QVCore::AnalyticsAccess* analytics = QVCore::Zazoruze::Analytics())
    {
        analytics->SendEvent(RATE_US_PRESSED_EVENT, RATING_PARAMETER, Dynamic(std::to_string(m_rating)));
    }
}

void RatePopUp::OnConfirmPressed()
{
    QVCore::UI::ButtonSounds::PlayNegative();
    // Both ways on need a connection. Offline the prompt stays open with its rating, so the player
    // can confirm again later.
    if (!IsOnline())
    {
        if (QVCore::CoreAccess* core = QVCore::Zazoruze::Core())
        {
            core->ShowPopUpInfo({});
        }
        return;
    }
    if (m_rating < ReviewThreshold())
    {
        OpenFeedbackMail();
        // The close type is set before Close() so that it is in place when closing begins.
        if (std::optional<QVCore::UI::PopUpSchema> schema = GetSchema())
        {
            schema->SetCloseType(CLOSE_TYPE_FEEDBACK);
        }
        Close();
        return;
    }
    OpenReviewPage();
}

void RatePopUp::OpenReviewPage()
{
    // Blocks further presses while the player is away; OnAppPause lifts the lock again.
    if (Platform::SceneObject* layer = m_lockInputLayer.Get())
    {
        layer->SetActive(true);
    }
    const std::string url = StoreURL();
    Platform::Application* app = Platform::Application::Current();
    if (app != nullptr && IsStoreLink(url))
    {
        app->Service<Platform::UrlLauncher>().OpenURL(url);
    }
    // Tells OnAppPause that the prompt has done its work and may close.
    m_leftFeedback = true;
}

void RatePopUp::OnNotNowPressed()
{
    QVCore::UI::ButtonSounds::PlayNegative();
    if (std::optional<QVCore::UI::PopUpSchema> schema = GetSchema())
    {
        schema->SetCloseType(CLOSE_TYPE_NOT_NOW);
    }
    Close();
}

void RatePopUp::OpenFeedbackMail()
{
    QVCore::UI::ButtonSounds::PlayNegative();
    const std::string name = Localised(TEXT_GAMENAME);
    const QVCore::ServerAccess* server = QVCore::Zazoruze::Server();
    // Without the server service the mail still opens, with an empty player id in its body.
    const std::string playerId = server != nullptr ? server->GetPlayerID() : std::string();
    QVCore::UI::ExternalLinks::OpenMailLink(
        CreateFeedbackAddress(FormatWithArgument(Localised(EMAIL_RECIPIENT_KEY), name),
                              FormatWithArgument(Localised(EMAIL_SUBJECT_KEY), name),
                              FormatWithArgument(Localised(EMAIL_BODY_KEY), playerId)));
}

std::string RatePopUp::CreateFeedbackAddress(const std::string& recipient, const std::string& subject,
                                             const std::string& body)
{
    return "mailto:" + recipient + "?subject=" + EscapeURL(subject) + "&body=" + EscapeURL(body);
}

// Works byte by byte, so a UTF-8 character becomes several escapes: "é" (C3 A9) gives "%C3%A9".
std::string RatePopUp::EscapeURL(const std::string& text)
{
    static constexpr char HEX[] = "0123456789ABCDEF";
    std::string escaped;
    // Worst case, where each byte turns into three characters.
    escaped.reserve(text.size() * 3);
    for (const char c : text)
    {
        // Plain char may be signed; without the cast a byte above 0x7F could give a negative index
        // into HEX.
        const auto byte = static_cast<std::uint8_t>(c);
        const bool unreserved = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
                                (byte >= '0' && byte <= '9') || byte == '-' || byte == '_' || byte == '.' ||
                                byte == '*';
        if (unreserved)
        {
            escaped.push_back(c);
        }
        else if (byte == ' ')
        {
            // Form escaping writes a space as "+"; mail clients read "+" literally, so "%20".
            escaped += "%20";
        }
        else
        {
            // High half first: "&" is 0x26 and becomes "%26", so it cannot start a new mail
            // parameter.
            escaped.push_back('%');
            escaped.push_back(HEX[byte >> 4]);
            escaped.push_back(HEX[byte & 0x0F]);
        }
    }
    return escaped;
}

// An address without a scheme is refused, as is any other scheme such as "file".
bool RatePopUp::IsStoreLink(const std::string& url)
{
    const std::optional<std::string> scheme = Platform::UrlLauncher::SchemeOf(url);
    return scheme && (*scheme == "https" || *scheme == "http" || *scheme == Platform::UrlLauncher::STORE_SCHEME);
}

}
