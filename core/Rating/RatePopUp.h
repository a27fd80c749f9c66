#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/UI/PopUpBase.h"
#include "core/UI/UIAnimator.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextLabel.h"

namespace QVGameSettings::GameSettings
{
class GameSettings;
}

namespace QVRating::UI
{

// The rating prompt: five stars, a message and an action button. A rating below the remote
// threshold offers the feedback mail after a short pause; one at or above it offers the store
// page at once. Only https, http, the store's own schemes and "mailto:" addresses are opened.
// Star fills and the button's delayed appearance run as routines of this component in real time,
// and every star press stops the fills of the press before. Main thread only.
class RatePopUp : public QVCore::UI::PopUpBase
{
public:
    static constexpr std::size_t STAR_COUNT = 5;
    static constexpr const char* TEMPLATE_PATH = "Prefabs/Popups/RatePopUp";
    static constexpr const char* TEXT_TITLE = "RatingWidget.Title";
    static constexpr const char* TEXT_GAMENAME = "Generic.GameName";
    static constexpr const char* TEXT_PLEASERATE = "RatingWidget.PleaseRate";
    static constexpr const char* TEXT_FEEDBACK = "RatingWidget.Feedback";
    static constexpr const char* RATING_LOW = "RatingWidget.Low";
    static constexpr const char* RATING_HIGH = "RatingWidget.HighPrize";
    static constexpr const char* TEXT_RATE = "RatingWidget.Rate";
    static constexpr const char* RATING_THANKS = "RatingWidget.Thanks";
    static constexpr const char* RATING_DISMISS = "RatingWidget.Dismiss";
    static constexpr const char* EMAIL_RECIPIENT_KEY = "Feedback.EmailRecipient";
    static constexpr const char* EMAIL_SUBJECT_KEY = "Feedback.EmailSubject";
    static constexpr const char* EMAIL_BODY_KEY = "Feedback.EmailBody";
    static constexpr const char* ANIM_EMPTY = "Empty";
    static constexpr const char* ANIM_FILLEDIN = "FilledIn";
    static constexpr const char* ANIM_FILLEDLOOP = "FilledLoop";
    static constexpr const char* PRIZE_CATEGORY = "beat";
    static constexpr const char* RATE_US_PRESSED_EVENT = "rate_us_pressed";
    static constexpr const char* RATING_PARAMETER = "rating";
    static constexpr const char* CLOSE_TYPE_FEEDBACK = "Leave Feedback";
    static constexpr const char* CLOSE_TYPE_NOT_NOW = "Not Now";
    static constexpr double STAR_DELAY = 0.1;         // real seconds between two star fills
    static constexpr double SHOW_BUTTON_DELAY = 1.5;  // real seconds before the feedback button

    // Set by the template builder.
    void SetStars(std::array<Platform::Ref<QVCore::UI::UIAnimator>, STAR_COUNT> stars) { m_stars = stars; }
    void SetLabels(Platform::TextLabel* title, Platform::TextLabel* content, Platform::TextLabel* buttonText);
    void SetButtons(Platform::Button* button, Platform::Button* closeButton);
    void SetLockInputLayer(Platform::SceneObject* layer) { m_lockInputLayer = layer; }
    // The settings document read for the threshold and the store pages; the defaults without one.
    void SetSettings(std::shared_ptr<QVGameSettings::GameSettings::GameSettings> settings)
    {
        m_settings = std::move(settings);
    }

    // Bound to the five star buttons with 1 to 5.
    void OnStarPressed(std::int32_t number);
    void OnConfirmPressed();
    void OnNotNowPressed();
    // Opens the store page and marks it opened.
    void OpenReviewPage();

    std::int32_t GetRating() const { return m_rating; }
    bool IsRated() const { return m_rated; }
    bool HasLeftFeedback() const { return m_leftFeedback; }

    // The feedback address for the texts given: "mailto:" + recipient + "?subject=" + ... with
    // every component escaped, spaces and "+" included, as "%20" and "%2B".
    static std::string CreateFeedbackAddress(const std::string& recipient, const std::string& subject,
                                             const std::string& body);
    // The standard form escaping of a URL component with "+" (a space) then written as "%20".
    static std::string EscapeURL(const std::string& text);
    // Whether the store link may be opened: https, http or a store's own scheme.
    static bool IsStoreLink(const std::string& url);

    void OnCreated() override;
    void OnStart() override;
    void OnAppPause(bool paused) override;

private:
    std::int32_t ReviewThreshold() const;
    std::string StoreURL() const;
    void OpenFeedbackMail();
    void ShowButton(const char* labelKey);
    void SendRatePressed();
    void StopStarRoutines();
    Platform::Routine FillStarAfter(std::size_t index, double delaySeconds);
    Platform::Routine ShowFeedbackButtonAfterDelay();

    std::array<Platform::Ref<QVCore::UI::UIAnimator>, STAR_COUNT> m_stars;
    Platform::Ref<Platform::TextLabel> m_title;
    Platform::Ref<Platform::TextLabel> m_content;
    Platform::Ref<Platform::TextLabel> m_buttonText;
    Platform::Ref<Platform::Button> m_button;
    Platform::Ref<Platform::Button> m_closeButton;
    Platform::Ref<Platform::SceneObject> m_lockInputLayer;
    std::shared_ptr<QVGameSettings::GameSettings::GameSettings> m_settings;
    std::int32_t m_rating = 0;
    bool m_rated = false;
    std::optional<Platform::RoutineHandle> m_showButtonsRoutine;
    std::vector<Platform::RoutineHandle> m_starRoutines;
    bool m_leftFeedback = false;
};

}
