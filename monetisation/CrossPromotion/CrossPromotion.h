#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/UI/LoadingSpinnerWidget.h"
#include "core/Utils/BaseBehaviour.h"
#include "platform/animation/VideoPlayer.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/RawImage.h"

namespace Platform
{
class Texture2D;
}

namespace QVCrossPromotion::CrossPromotion
{

class CrossPromotionLocation;

// Plays the current promo of a location: its cached video when the file is there, else its backup
// image; loops the promo or moves on through the location's list, fades the video in and out when
// promos play one after another, mutes it while an advert plays and opens the promoted game's link
// when tapped. The location's index and caching advance as a promo starts, so an interrupted promo
// still counts as played. Its waits are routines on its own object, stopped when it is disabled.
// The location must outlive the player (the manager keeps its locations for the process). Main
// thread only.
class CrossPromotion : public QVCore::Utils::BaseBehaviour
{
public:
    static constexpr float FADE_TIME = 0.5f;

    // A scene object shown with the promo (`show` true) or while the promo is hidden (`show` false).
    struct VisualDependency
    {
        bool show = true;
        Platform::Ref<Platform::SceneObject> target;
    };

    // Scene fields: the image showing the video or the backup image, the object holding the visuals
    // and the spinner; the last two may be unset.
    void SetImage(Platform::Ref<Platform::RawImage> image) { m_image = image; }
    void SetVisualContainer(Platform::Ref<Platform::SceneObject> container) { m_visualContainer = container; }
    void SetLoadingSpinner(Platform::Ref<QVCore::UI::LoadingSpinnerWidget> spinner) { m_loadingSpinner = spinner; }
    Platform::RawImage* GetImage() const { return m_image.Get(); }
    Platform::SceneObject* GetVisualContainer() const { return m_visualContainer.Get(); }

    void Initialize(CrossPromotionLocation* crossPromotionLocation, std::vector<VisualDependency> visualDependencies);
    // The placements set these two themselves.
    void SetAdLocation(CrossPromotionLocation* location) { m_adLocation = location; }
    void SetVisualDependencies(std::vector<VisualDependency> dependencies)
    {
        m_visualDependencies = std::move(dependencies);
    }
    CrossPromotionLocation* GetAdLocation() const { return m_adLocation; }

    // Plays when the device is online and the location can show. Otherwise the player hides (or,
    // without a visual container, destroys its object) and only `videoErrorCallback` is called: a
    // promo that cannot play at all is a failure, never a success.
    void PlayAd(std::function<void()> videoPlayedCallback, std::function<void()> videoErrorCallback,
                bool continuedPlay);
    void PlayAdInternal(bool replay);
    void AfterPlayActions();
    void CheckWhatPlayNext();
    void Show();
    void Hide();
    void Mute(bool mute);
    void Fade();
    void LoadImage();
    void LoadImageError();
    void StartWaitRoutine();
    // The tap: the negative button sound, then the promo's link, opened only for https and the
    // store's scheme.
    void PressedAdd();
    std::string GetCurrentAdAnalyticName() const;
    bool HasVideosToShow() const;
    void TryCacheNextVideo();

    Platform::VideoPlayer* GetVideoPlayer() const { return m_videoPlayer.Get(); }
    Platform::AudioSource* GetAudioSource() const { return m_audioSource.Get(); }
    std::int32_t CurrentLoopCounter() const { return m_currentLoopCounter; }
    bool IsImageLoading() const { return m_imageLoading; }
    // Whether the promo is on show (the container active), for hosts and tests.
    bool IsShowing() const { return m_showing; }

    void OnCreated() override;
    void OnDisabled() override;

protected:
    void HandleDestroyed() override;

private:
    Platform::Routine PlayVideo(std::string videoPath);
    Platform::Routine StartStaticAd();
    Platform::Routine WaitTime(std::int64_t ms);
    void SetShowing(bool showing);
    void SetImageColour(float alpha);
    void AddSpinnerRequest();
    void RemoveSpinnerRequest();
    static bool HasInternet();

    Platform::Ref<Platform::RawImage> m_image;
    Platform::Ref<Platform::SceneObject> m_visualContainer;
    Platform::Ref<QVCore::UI::LoadingSpinnerWidget> m_loadingSpinner;
    Platform::Ref<Platform::VideoPlayer> m_videoPlayer;
    Platform::Ref<Platform::AudioSource> m_audioSource;
    CrossPromotionLocation* m_adLocation = nullptr;
    std::int32_t m_currentLoopCounter = 0;
    bool m_continuedPlay = false;
    std::function<void()> m_videoPlayedCallback;
    std::function<void()> m_videoErrorCallback;
    std::shared_ptr<Platform::Texture2D> m_texture;
    bool m_imageLoading = false;
    bool m_showing = false;
    std::vector<VisualDependency> m_visualDependencies;
    Platform::EventConnection m_adStartedShow;
    Platform::EventConnection m_adShown;
};

}
