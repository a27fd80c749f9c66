/*
 * Plays the promos of a `CrossPromotionLocation` in a widget, as a video, a still image or an
 * empty slot that only waits. `Initialize` supplies the location; `PlayAd` then checks whether a
 * promo can show, and `PlayAdInternal` starts the routine that fits it. The still image loads
 * alongside through `m_texture` and `m_imageLoading`, and also stands in for a video that takes
 * too long to prepare. A finished promo calls the played callback and then `CheckWhatPlayNext`,
 * which in continued play leads back to `PlayAdInternal`.
 */
#include "monetisation/CrossPromotion/CrossPromotion.h"

#include <algorithm>

#include "core/Quorvin.h"
#include "core/UI/ButtonSounds.h"
#include "core/UI/LoadingSpinnerWidget.h"
#include "monetisation/Ads/AdEvents.h"
#include "monetisation/CrossPromotion/CrossPromotionLocation.h"
#include "monetisation/CrossPromotion/CrossPromotionManager.h"
#include "platform/animation/VideoPlayer.h"
#include "platform/audio/AudioSource.h"
#include "platform/device/Reachability.h"
#include "platform/device/UrlLauncher.h"
#include "platform/engine/Application.h"
#include "platform/engine/RunInBackground.h"
#include "platform/engine/Time.h"
#include "platform/render/Texture2D.h"
#include "platform/ui/RawImage.h"
#include "records/GameSettings/GameSettings.h"

namespace QVCrossPromotion::CrossPromotion
{

namespace
{

// Promo links come from remote data: only the web's secure scheme and the store's are opened.
std::int64_t ImageBackupDisplayTime()
{
    // The display time in milliseconds for a still image whose own timer is zero or less; 0 when
    // the settings lack it.
    const auto settings = Quorvin::GetGameSettings();
    return settings && settings->crossPromotionSettings
               ? settings->crossPromotionSettings->ambientImageBackupDisplayTime
               : 0;
}

// Calls a copy, so a callback that replaces or clears the stored one (or destroys the player's
// object) cannot pull the function out from under itself.
void CallCopy(const std::function<void()>& callback)
{
    if (const std::function<void()> copy = callback)
    {
        copy();
    }
}

}

bool CrossPromotion::HasInternet()
{
    Platform::Application* app = Platform::Application::Current();
    return app != nullptr && app->Service<Platform::Reachability>().IsReachable();
}

void CrossPromotion::OnCreated()
{
    // The promo's sound is muted while another ad shows. Both handlers capture `this`, so they
    // must be disconnected in `HandleDestroyed`, or an ad event would call into a destroyed
    // object.
    m_adStartedShow = QVAds::Ads::AdEvents::AdStartedShow.Connect([this] { Mute(true); });
    m_adShown = QVAds::Ads::AdEvents::AdShown.Connect([this](const std::string&) { Mute(false); });
}

void CrossPromotion::OnDisabled()
{
    // Cuts the current promo short: the stopped routine reaches neither the played callback nor
    // the next promo.
    StopAllRoutines();
}

void CrossPromotion::HandleDestroyed()
{
    m_adStartedShow.Disconnect();
    m_adShown.Disconnect();
}

void CrossPromotion::Initialize(CrossPromotionLocation* crossPromotionLocation,
                                std::vector<VisualDependency> visualDependencies)
{
    m_adLocation = crossPromotionLocation;
    m_visualDependencies = std::move(visualDependencies);
    Platform::RunInBackground::Set(true);
}

void CrossPromotion::Mute(bool mute)
{
    if (Platform::AudioSource* source = m_audioSource.Get())
    {
        source->SetMute(mute);
    }
}

void CrossPromotion::PlayAd(std::function<void()> videoPlayedCallback, std::function<void()> videoErrorCallback,
                            bool continuedPlay)
{
    if (HasInternet() && m_adLocation != nullptr && m_adLocation->CanShow())
    {
        // The callbacks are moved only on this path. On refusal the parameter is still intact and
        // is called directly, and callbacks stored by an earlier call stay in place.
        m_videoPlayedCallback = std::move(videoPlayedCallback);
        m_videoErrorCallback = std::move(videoErrorCallback);
        m_continuedPlay = continuedPlay;
        PlayAdInternal(false);
        return;
    }
    // A refused widget with a container is only hidden; without one, the whole owning object is
    // destroyed.
    if (m_visualContainer)
    {
        Hide();
    }
    else
    {
        Platform::Destroy(&Owner());
    }
    if (videoErrorCallback)
    {
        videoErrorCallback();
    }
}

void CrossPromotion::PlayAdInternal(bool replay)
{
    // Continued play ends here once the index runs past the location's promos: the widget hides
    // and no callback is called.
    if (m_adLocation == nullptr || !m_adLocation->IsIndexInLimits())
    {
        Hide();
        return;
    }
    m_adLocation->UpdateAd();
    if (m_adLocation->IsEmptyAd())
    {
        Hide();
        // Read before `AfterPlayActions`, which may bump the location's index.
        const std::int64_t timer = m_adLocation->GetTimer();
        m_adLocation->CacheNext();
        // The counters move as the promo starts; the routines may end the promo within the call.
        AfterPlayActions();
        StartRoutine(WaitTime(timer));
        return;
    }
    // A replay shows the same promo again, so the image already loaded is kept and the widget is
    // not hidden in between.
    if (!replay)
    {
        Hide();
        LoadImage();
        m_adLocation->CacheNext();
    }
    const std::optional<std::string> videoPath = m_adLocation->GetVideoPath();
    AfterPlayActions();
    StartRoutine(videoPath ? PlayVideo(*videoPath) : StartStaticAd());
}

void CrossPromotion::AfterPlayActions()
{
    if (m_adLocation == nullptr)
    {
        return;
    }
    // The loop count is the number of repeats after the first play. With 2, the starts move the
    // counter from 0 to 1, to 2, and then back to 0 with the index bumped, so the promo plays
    // three times. With 0 it plays once; a negative count repeats it without end.
    const std::int32_t loops = m_adLocation->GetLoopCount();
    if (m_currentLoopCounter < loops || loops < 0)
    {
        ++m_currentLoopCounter;
    }
    else
    {
        m_adLocation->BumpIndex();
        m_currentLoopCounter = 0;
    }
}

void CrossPromotion::CheckWhatPlayNext()
{
    if (!m_continuedPlay)
    {
        return;
    }
    if (Platform::VideoPlayer* player = m_videoPlayer.Get())
    {
        // In continued play each video gets a new player; with the reference cleared below,
        // `PlayVideo` adds another. After a single play the player stays and is reused.
        Platform::DestroyNow(player);
    }
    m_videoPlayer = {};
    // A counter other than 0 means the same promo has repeats left; 0 means the index has moved on
    // and a new image is needed.
    PlayAdInternal(m_currentLoopCounter != 0);
}

// The path is taken by value because the routine outlives the caller's local string.
Platform::Routine CrossPromotion::PlayVideo(std::string videoPath)
{
    if (!m_videoPlayer)
    {
        Platform::VideoPlayer* created = Owner().AddComponent<Platform::VideoPlayer>();
        created->SetPlayOnAwake(false);
        m_videoPlayer = created;
    }
    Platform::VideoPlayer* player = m_videoPlayer.Get();
    if (m_adLocation != nullptr && m_adLocation->Muted())
    {
        player->SetAudioOutputMode(Platform::VideoAudioOutputMode::None);
        player->EnableAudioTrack(0, false);
    }
    else
    {
        // A promo cut short (the widget disabled mid-video) leaves its source behind: reused.
        if (!m_audioSource)
        {
            Platform::AudioSource* source = Owner().AddComponent<Platform::AudioSource>();
            source->SetPlayOnAwake(false);
            m_audioSource = source;
        }
        player->SetAudioOutputMode(Platform::VideoAudioOutputMode::AudioSource);
        player->EnableAudioTrack(0, true);
        player->SetTargetAudioSource(0, m_audioSource);
    }
    player->SetUrl(videoPath);
    player->Prepare();
    // While the image loads, `LoadImage` has already made a spinner request, so no second one is
    // added.
    if (m_loadingSpinner && !m_imageLoading && !m_image)
    {
        AddSpinnerRequest();
    }

    double waited = 0.0;
    // The player can be destroyed while the routine is suspended, so it is reached through this
    // reference and checked again after each wait.
    const Platform::Ref<Platform::VideoPlayer> playerRef(player);
    while (playerRef && !playerRef->IsPrepared())
    {
        co_await Platform::WaitNextFrame{};
        waited += Platform::Time::DeltaTime();
        // Frame times are added up in seconds: with a limit of 10 the wait goes on at exactly 10.0
        // and gives up on the first frame beyond it.
        if (waited > static_cast<double>(CrossPromotionManager::MaxWaitTime()))
        {
            if (playerRef)
            {
                playerRef->Stop();
            }
            // The still image takes over this promo and will call the played callback itself, so
            // this routine must end here or the callback would come twice.
            StartRoutine(StartStaticAd());
            co_return;
        }
    }
    if (!playerRef)
    {
        co_return;
    }

    Show();
    // Continued play starts transparent, as `Fade` then sets the opacity on each frame; a single
    // play is opaque throughout.
    SetImageColour(m_continuedPlay ? 0.0f : 1.0f);
    if (Platform::RawImage* image = m_image.Get())
    {
        image->SetTexture(playerRef->GetTexture());
    }
    RemoveSpinnerRequest();
    playerRef->Play();
    while (playerRef && playerRef->IsPlaying())
    {
        if (m_continuedPlay)
        {
            Fade();
        }
        co_await Platform::WaitNextFrame{};
    }

    if (Platform::AudioSource* source = m_audioSource.Get())
    {
        Platform::Destroy(source);
    }
    // Cleared at once so that the next video adds its own source instead of picking up the one
    // being destroyed.
    m_audioSource = {};
    CallCopy(m_videoPlayedCallback);
    CheckWhatPlayNext();
}

// Sets the opacity from the distance to the nearer end of the video. With 300 frames and a fade of
// 25, frame 5 gives 0.2, frame 150 gives 1 and frame 290, 10 from the end, gives 0.4.
void CrossPromotion::Fade()
{
    const Platform::VideoPlayer* player = m_videoPlayer.Get();
    if (player == nullptr)
    {
        return;
    }
    const double frames = static_cast<double>(player->FrameCount());
    // A negative frame position counts as the first frame.
    const double frame = static_cast<double>(std::max<std::int64_t>(player->Frame(), 0));
    const double fromEnd = std::min(frame, frames - frame);
    const double step = Platform::Time::FixedDeltaTime();
    // Expresses the fade time in fixed time steps, which are compared with video frames. A step of
    // 0 gives no fade, so the division is avoided and the image stays opaque.
    const double fadeFrames = step > 0.0 ? FADE_TIME / step : 0.0;
    SetImageColour(fadeFrames > fromEnd ? static_cast<float>(std::clamp(fromEnd / fadeFrames, 0.0, 1.0)) : 1.0f);
}

void CrossPromotion::LoadImage()
{
    // Dropped first so that the previous promo's picture cannot appear for this one, even when
    // this one has no image.
    m_texture.reset();
    const std::optional<std::string> url = m_adLocation != nullptr ? m_adLocation->GetImage() : std::nullopt;
    if (!url)
    {
        m_imageLoading = false;
        return;
    }
    m_imageLoading = true;
    AddSpinnerRequest();
    // The answer may arrive after the widget is destroyed; it is then ignored.
    const Platform::Ref<CrossPromotion> self(this);
    // Both outcomes clear `m_imageLoading`, which `StartStaticAd` waits on. A failure shows there
    // as a missing texture.
    ImageRequest(
        *url,
        [self](const QVCore::Utils::WebImage::ServerImage& image) {
            if (CrossPromotion* live = self.Get())
            {
                live->m_texture = image.texture;
                live->m_imageLoading = false;
            }
        },
        [self](const std::string&) {
            if (CrossPromotion* live = self.Get())
            {
                live->m_texture.reset();
                live->m_imageLoading = false;
            }
        },
        {}, std::to_string(Id().index) + ":" + std::to_string(Id().generation),
        // Without a wait from the settings the image keeps the web images' own time-out: a time-out
        // of 0 would fail every image before it could load.
        CrossPromotionManager::MaxWaitTime() > 0 ? static_cast<float>(CrossPromotionManager::MaxWaitTime()) : -1.0f);
}

// Ends playback in continued play too, since `CheckWhatPlayNext` is not called from here.
void CrossPromotion::LoadImageError()
{
    Hide();
    CallCopy(m_videoErrorCallback);
}

Platform::Routine CrossPromotion::StartStaticAd()
{
    // Without an image address the flag is already false, so the routine goes straight on to the
    // error path.
    while (m_imageLoading)
    {
        co_await Platform::WaitNextFrame{};
    }
    RemoveSpinnerRequest();
    if (!m_texture)
    {
        LoadImageError();
        co_return;
    }
    Show();
    if (Platform::RawImage* image = m_image.Get())
    {
        image->SetTexture(m_texture);
    }
    SetImageColour(1.0f);
    StartWaitRoutine();
}

void CrossPromotion::StartWaitRoutine()
{
    std::int64_t ms = m_adLocation != nullptr ? m_adLocation->GetTimer() : 0;
    // Only still images get the backup time; an empty slot passes its timer to `WaitTime`
    // unchanged.
    if (ms <= 0)
    {
        ms = ImageBackupDisplayTime();
    }
    StartRoutine(WaitTime(ms));
}

Platform::Routine CrossPromotion::WaitTime(std::int64_t ms)
{
    // Turns milliseconds into fractional seconds, keeping the remainder: 1500 gives 1.5.
    co_await Platform::WaitSeconds{static_cast<double>(ms) / 1000.0};
    CallCopy(m_videoPlayedCallback);
    CheckWhatPlayNext();
}

void CrossPromotion::Show()
{
    SetShowing(true);
}

void CrossPromotion::Hide()
{
    SetShowing(false);
}

void CrossPromotion::SetShowing(bool showing)
{
    // Recorded before the container is looked up, so the state is right even for a widget without
    // one.
    m_showing = showing;
    if (Platform::SceneObject* container = m_visualContainer.Get())
    {
        container->SetActive(showing);
    }
    // A dependency shows with the promo when its `show` is set, and while the promo is hidden
    // otherwise.
    for (const VisualDependency& dependency : m_visualDependencies)
    {
        if (Platform::SceneObject* target = dependency.target.Get())
        {
            target->SetActive(dependency.show == showing);
        }
    }
}

void CrossPromotion::PressedAdd()
{
    QVCore::UI::ButtonSounds::PlayNegative();
    const std::optional<std::string> url = m_adLocation != nullptr ? m_adLocation->GetActionUrl() : std::nullopt;
    Platform::Application* app = Platform::Application::Current();
    // The sound plays on each press; without a link that passes this check, or without a current
    // application, nothing else happens.
    if (url && app != nullptr && Platform::UrlLauncher::IsSecureOrStoreLink(*url))
    {
        app->Service<Platform::UrlLauncher>().OpenURL(*url);
    }
}

std::string CrossPromotion::GetCurrentAdAnalyticName() const
{
    // Two things can be missing: the location, or the ad held in its slot. Either gives an empty
    // name.
    const CrossPromotionLocation::Ad* ad = m_adLocation != nullptr ? &m_adLocation->GetAd() : nullptr;
    return ad != nullptr && *ad ? (*ad)->name : std::string();
}

bool CrossPromotion::HasVideosToShow() const
{
    // Leaves out the internet check, so `PlayAd` can still refuse after this returned true.
    return m_adLocation != nullptr && m_adLocation->CanShow();
}

void CrossPromotion::TryCacheNextVideo()
{
    if (m_adLocation != nullptr)
    {
        m_adLocation->CacheNext();
    }
}

void CrossPromotion::SetImageColour(float alpha)
{
    if (Platform::RawImage* image = m_image.Get())
    {
        // White leaves the texture's own colours unchanged, so only the opacity varies.
        image->SetColour(Platform::Colour{1.0f, 1.0f, 1.0f, alpha});
    }
}

void CrossPromotion::AddSpinnerRequest()
{
    if (QVCore::UI::LoadingSpinnerWidget* spinner = m_loadingSpinner.Get())
    {
        spinner->AddRequest();
    }
}

void CrossPromotion::RemoveSpinnerRequest()
{
    if (QVCore::UI::LoadingSpinnerWidget* spinner = m_loadingSpinner.Get())
    {
        spinner->RemoveRequest();
    }
}

}
