#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/animation/VideoClip.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"

namespace Platform {

class AudioSource;
class RenderTexture;
class Texture;

enum class VideoSource {
    VideoClip,  // a clip object (`SetClip`)
    Url,        // a local file (`SetUrl`)
};

enum class VideoRenderMode {
    ApiOnly,        // the player makes its own texture when prepared (`GetTexture`)
    RenderTexture,  // frames go to `TargetTexture`
};

enum class VideoAudioOutputMode {
    None,         // audio tracks are not played
    Direct,       // played straight to the output
    AudioSource,  // routed to the track's target audio source
};

// Plays a video as a state model: preparation, play, pause, stop, time, frames, looping and the
// routing of its picture and sound; no frame is decoded. Preparing takes the animation service's
// `VideoPrepareSeconds` of unscaled time; then the source is read (a clip object, or a local file in
// the container described in VideoClip.h, given as a path or a "file://" URL) and either
// PrepareCompleted or ErrorReceived is raised. Playback advances in unscaled time times
// `PlaybackSpeed`, in the animation phase, while active and enabled: the time scale does not
// affect it. Disabling the component stops it. With `PlayOnAwake` (the default) it plays each time
// it becomes active and enabled. Seconds throughout. Main thread only.
class VideoPlayer : public Component {
public:
    VideoPlayer();
    ~VideoPlayer() override;

    VideoSource Source() const { return m_source; }
    void SetSource(VideoSource source);
    const std::shared_ptr<const VideoClip>& Clip() const { return m_clip; }
    // Also makes the clip the source. Changing the source stops the player.
    void SetClip(std::shared_ptr<const VideoClip> clip);
    const std::string& Url() const { return m_url; }
    // Also makes the URL the source. Only local files are played: "http:" and "https:" URLs fail
    // to prepare.
    void SetUrl(std::string url);

    bool PlayOnAwake() const { return m_playOnAwake; }
    void SetPlayOnAwake(bool play) { m_playOnAwake = play; }
    bool IsLooping() const { return m_looping; }
    void SetLooping(bool looping) { m_looping = looping; }
    // 0 to 10; values outside are clamped.
    float PlaybackSpeed() const { return m_playbackSpeed; }
    void SetPlaybackSpeed(float speed);

    VideoRenderMode RenderMode() const { return m_renderMode; }
    void SetRenderMode(VideoRenderMode mode) { m_renderMode = mode; }
    const std::shared_ptr<RenderTexture>& TargetTexture() const { return m_targetTexture; }
    // Created when the player prepares, if it is not yet.
    void SetTargetTexture(std::shared_ptr<RenderTexture> texture);
    // The picture: the target texture in render-texture mode, else the player's own texture, which
    // exists from preparation to Stop.
    std::shared_ptr<Texture> GetTexture() const;

    VideoAudioOutputMode AudioOutputMode() const { return m_audioOutputMode; }
    void SetAudioOutputMode(VideoAudioOutputMode mode) { m_audioOutputMode = mode; }
    // Tracks are enabled until disabled. Tracks are numbered from 0.
    void EnableAudioTrack(uint16_t track, bool enabled);
    bool IsAudioTrackEnabled(uint16_t track) const;
    void SetTargetAudioSource(uint16_t track, Ref<AudioSource> source);
    Ref<AudioSource> GetTargetAudioSource(uint16_t track) const;
    void SetDirectAudioMute(uint16_t track, bool mute);
    bool GetDirectAudioMute(uint16_t track) const;

    // Starts preparing unless prepared or preparing already.
    void Prepare();
    bool IsPrepared() const { return m_prepareState == PrepareState::Prepared; }
    // Plays once prepared (preparing first when needed); raises Started each time playback starts.
    // A video that has played to its end starts over.
    void Play();
    // Holds the picture; a player that is not prepared yet prepares and stays paused.
    void Pause();
    // Stops playback, rewinds to 0 and releases the prepared video (and the player's own texture).
    void Stop();
    bool IsPlaying() const { return m_playing; }
    bool IsPaused() const { return m_paused; }

    // Seconds from the start. Seeking works only while prepared and is kept within the video.
    double Time() const { return m_time; }
    void SetTime(double seconds);
    // The frame on show: -1 until prepared.
    int64_t Frame() const;
    void SetFrame(int64_t frame);
    // 0 until the source is known (a clip is known at once, a file once prepared).
    uint64_t FrameCount() const;
    double FrameRate() const;
    double Length() const;
    int32_t Width() const;
    int32_t Height() const;
    uint16_t AudioTrackCount() const;

    Event<VideoPlayer&>& PrepareCompleted() { return m_prepareCompleted; }
    Event<VideoPlayer&>& Started() { return m_started; }
    // Raised each time playback reaches the end, looping or not.
    Event<VideoPlayer&>& LoopPointReached() { return m_loopPointReached; }
    Event<VideoPlayer&, const std::string&>& ErrorReceived() { return m_errorReceived; }

    void OnEnabled() override;
    void OnDisabled() override;

private:
    friend class AnimationService;

    enum class PrepareState {
        Idle,
        Preparing,
        Prepared,
        Failed,
    };
    struct AudioTrack {
        bool enabled = true;
        bool directMute = false;
        Ref<AudioSource> target;
    };

    void Step(double unscaledDeltaSeconds, double prepareSeconds);
    void FinishPreparing();
    void StartPlayback();
    std::shared_ptr<const VideoClip> Known() const;
    AudioTrack& Track(uint16_t track);

    VideoSource m_source = VideoSource::VideoClip;
    std::shared_ptr<const VideoClip> m_clip;
    std::string m_url;
    bool m_playOnAwake = true;
    bool m_looping = false;
    float m_playbackSpeed = 1.0f;
    VideoRenderMode m_renderMode = VideoRenderMode::ApiOnly;
    std::shared_ptr<RenderTexture> m_targetTexture;
    std::shared_ptr<Texture> m_ownTexture;
    VideoAudioOutputMode m_audioOutputMode = VideoAudioOutputMode::Direct;
    std::vector<AudioTrack> m_audioTracks;

    PrepareState m_prepareState = PrepareState::Idle;
    double m_prepareElapsed = 0.0;
    std::shared_ptr<const VideoClip> m_prepared;
    bool m_playWhenPrepared = false;
    bool m_playing = false;
    bool m_paused = false;
    double m_time = 0.0;

    Event<VideoPlayer&> m_prepareCompleted;
    Event<VideoPlayer&> m_started;
    Event<VideoPlayer&> m_loopPointReached;
    Event<VideoPlayer&, const std::string&> m_errorReceived;
};

}
