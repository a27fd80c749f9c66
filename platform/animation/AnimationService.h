#pragma once

#include <vector>

#include "platform/engine/FrameService.h"
#include "platform/engine/Ref.h"

namespace Platform {

class Animator;
class Application;
class ParticleSystem;
class TimelinePlayer;
class VideoPlayer;

// Advances everything that animates, once per frame in the animation phase: animators, then
// timeline players, then particle systems, then video players, each group in the order its members
// became active and enabled. Members register themselves while active and enabled; each picks the
// scaled or the unscaled frame delta by its own setting (videos always play in unscaled time).
// Members enabled during the step are first advanced in the next frame.
//
// Made through `Application::Service<AnimationService>()` (or by the first member enabled); lives
// as long as the application. Main thread only.
class AnimationService final : public FrameService {
public:
    // Unscaled seconds a video takes from Prepare to prepared, like a decoder opening a file.
    static constexpr double DEFAULT_VIDEO_PREPARE_SECONDS = 0.1;

    explicit AnimationService(Application& app);
    ~AnimationService() override;
    AnimationService(const AnimationService&) = delete;
    AnimationService& operator=(const AnimationService&) = delete;

    // The current application's service, made on first use; null without an application.
    static AnimationService* Current();
    // The current application's service only if it has been made.
    static AnimationService* Existing();

    Application& App() const { return *m_app; }

    // Registered members that are still active and enabled, in registration order.
    std::vector<Animator*> Animators() const;
    std::vector<TimelinePlayer*> TimelinePlayers() const;
    std::vector<ParticleSystem*> ParticleSystems() const;
    std::vector<VideoPlayer*> VideoPlayers() const;

    double VideoPrepareSeconds() const { return m_videoPrepareSeconds; }
    // Negative values are taken as 0 (prepared at the next step).
    void SetVideoPrepareSeconds(double seconds) { m_videoPrepareSeconds = seconds > 0.0 ? seconds : 0.0; }

    void AnimationStep(double deltaSeconds) override;

private:
    friend class Animator;
    friend class ParticleSystem;
    friend class TimelinePlayer;
    friend class VideoPlayer;

    void Register(Animator& animator);
    void Unregister(Animator& animator);
    void Register(TimelinePlayer& player);
    void Unregister(TimelinePlayer& player);
    void Register(ParticleSystem& system);
    void Unregister(ParticleSystem& system);
    void Register(VideoPlayer& player);
    void Unregister(VideoPlayer& player);

    Application* m_app;
    std::vector<Ref<Animator>> m_animators;
    std::vector<Ref<TimelinePlayer>> m_timelines;
    std::vector<Ref<ParticleSystem>> m_particleSystems;
    std::vector<Ref<VideoPlayer>> m_videos;
    double m_videoPrepareSeconds = DEFAULT_VIDEO_PREPARE_SECONDS;
};

}
