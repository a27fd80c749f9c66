#pragma once

#include <functional>
#include <memory>

#include "platform/engine/Ref.h"

namespace QVGameSettings::GameSettings
{
class GameSettings;
}
namespace QVRating::Interface
{
class RatingInterface;
}

namespace QVRating::Rating
{

// Decides whether the one-per-installation rating prompt may show and shows it. "RATING_SHOWN"
// (bucket "BUCKET_RATING") turns true when the prompt is shown, whether or not the player rates.
// The remote "ratingsSettings" and "links" blocks are read at each request; without a settings
// document the defaults of the block apply (disabled). Main thread only.
class RatingsManager
{
public:
    using SettingsSource = std::function<std::shared_ptr<QVGameSettings::GameSettings::GameSettings>()>;

    // The delegate may be empty: the prompt then never shows.
    void Initialise(Platform::Ref<QVRating::Interface::RatingInterface> del);
    // Replaces where the remote settings come from (the hub's document by default).
    void SetSettingsSource(SettingsSource source) { m_settingsSource = std::move(source); }

    // Shows the prompt when it was never shown, is enabled, the app was installed at this version,
    // enough games were played and the delegate gives a template; silently nothing otherwise.
    void TryShowRatingsPopUp();

private:
    std::shared_ptr<QVGameSettings::GameSettings::GameSettings> CurrentSettings() const;

    Platform::Ref<QVRating::Interface::RatingInterface> m_delegate;
    SettingsSource m_settingsSource;
};

}
