/*
 * Plays a video as a state model of preparation, time and events; no picture is decoded here. Play
 * and Pause start preparation if needed, Step waits until the preparation time has passed, and
 * FinishPreparing resolves the source to a clip or reports an error. Once prepared, Step advances
 * the time by the playback speed and handles the end of the clip. Changing the source goes through
 * Stop, which drops the prepared clip, so playback works on the clip that was resolved last.
 * Events are sent after the state is updated, because handlers may call back into the player.
 */
#include "platform/animation/VideoPlayer.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <utility>

#include "platform/animation/AnimationService.h"
#include "platform/animation/detail/AnimationDispatch.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Texture.h"

namespace Platform {
namespace {

constexpr float MAX_PLAYBACK_SPEED = 10.0f;
constexpr std::string_view FILE_SCHEME = "file://";

bool StartsWith(std::string_view text, std::string_view prefix)
{
    if (text.size() < prefix.size()) {
        return false;
    }
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        const char c = text[i];
        const char lower = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
        if (lower != prefix[i]) {
            return false;
        }
    }
    return true;
}

}

VideoPlayer::VideoPlayer() = default;

VideoPlayer::~VideoPlayer() = default;

void VideoPlayer::SetSource(VideoSource source)
{
    // Setting the same source again leaves playback running; the clip and URL setters below stop
    // it even for an equal value.
    if (source != m_source) {
        Stop();
        m_source = source;
    }
}

void VideoPlayer::SetClip(std::shared_ptr<const VideoClip> clip)
{
    Stop();
    m_clip = std::move(clip);
    m_source = VideoSource::VideoClip;
}

void VideoPlayer::SetUrl(std::string url)
{
    Stop();
    m_url = std::move(url);
    m_source = VideoSource::Url;
}

void VideoPlayer::SetPlaybackSpeed(float speed)
{
    // NaN and infinity give normal speed, since clamping would let NaN through.
    m_playbackSpeed = std::isfinite(speed) ? std::clamp(speed, 0.0f, MAX_PLAYBACK_SPEED) : 1.0f;
}

void VideoPlayer::SetTargetTexture(std::shared_ptr<RenderTexture> texture)
{
    m_targetTexture = std::move(texture);
    // A texture set after preparation has missed the Create call in FinishPreparing, so it is made
    // here.
    if (IsPrepared() && m_targetTexture != nullptr) {
        m_targetTexture->Create();
    }
}

std::shared_ptr<Texture> VideoPlayer::GetTexture() const
{
    if (m_renderMode == VideoRenderMode::RenderTexture) {
        return m_targetTexture;
    }
    return m_ownTexture;
}

// Grows the list on demand: a first setting for track 3 also adds default entries for any missing
// tracks before it. The getters do not grow it and answer with defaults for tracks beyond its end.
VideoPlayer::AudioTrack& VideoPlayer::Track(uint16_t track)
{
    if (track >= m_audioTracks.size()) {
        m_audioTracks.resize(static_cast<std::size_t>(track) + 1);
    }
    return m_audioTracks[track];
}

void VideoPlayer::EnableAudioTrack(uint16_t track, bool enabled)
{
    Track(track).enabled = enabled;
}

bool VideoPlayer::IsAudioTrackEnabled(uint16_t track) const
{
    return track >= m_audioTracks.size() || m_audioTracks[track].enabled;
}

void VideoPlayer::SetTargetAudioSource(uint16_t track, Ref<AudioSource> source)
{
    Track(track).target = source;
}

Ref<AudioSource> VideoPlayer::GetTargetAudioSource(uint16_t track) const
{
    return track < m_audioTracks.size() ? m_audioTracks[track].target : Ref<AudioSource>();
}

void VideoPlayer::SetDirectAudioMute(uint16_t track, bool mute)
{
    Track(track).directMute = mute;
}

bool VideoPlayer::GetDirectAudioMute(uint16_t track) const
{
    return track < m_audioTracks.size() && m_audioTracks[track].directMute;
}

void VideoPlayer::Prepare()
{
    // A call while preparing or prepared changes nothing, so repeated calls do not restart the
    // wait. A failed player can try again.
    if (m_prepareState == PrepareState::Idle || m_prepareState == PrepareState::Failed) {
        m_prepareState = PrepareState::Preparing;
        m_prepareElapsed = 0.0;
    }
}

void VideoPlayer::Play()
{
    m_paused = false;
    if (IsPrepared()) {
        if (!m_playing) {
            StartPlayback();
        }
        return;
    }
    // Remembered until preparation finishes; Pause, Stop or a failure withdraws it.
    m_playWhenPrepared = true;
    Prepare();
}

void VideoPlayer::Pause()
{
    m_playWhenPrepared = false;
    m_playing = false;
    m_paused = true;
    // Pausing an idle player still prepares it, so a later Play can start at once.
    Prepare();
}

// Returns to the unprepared state without raising an event. The source, clip, URL and target
// texture are kept, so Play can prepare them again.
void VideoPlayer::Stop()
{
    m_prepareState = PrepareState::Idle;
    m_prepareElapsed = 0.0;
    m_prepared.reset();
    m_ownTexture.reset();
    m_playWhenPrepared = false;
    m_playing = false;
    m_paused = false;
    m_time = 0.0;
}

void VideoPlayer::SetTime(double seconds)
{
    if (IsPrepared() && std::isfinite(seconds)) {
        m_time = std::clamp(seconds, 0.0, m_prepared->Length());
    }
}

int64_t VideoPlayer::Frame() const
{
    if (!IsPrepared()) {
        return -1;
    }
    const auto last = static_cast<int64_t>(m_prepared->FrameCount()) - 1;
    // At the very end the product equals the frame count: 100 frames at 25 per second give 4
    // seconds and index 100, clamped to 99.
    return std::clamp(static_cast<int64_t>(std::floor(m_time * m_prepared->FrameRate())), int64_t{0}, last);
}

void VideoPlayer::SetFrame(int64_t frame)
{
    if (IsPrepared()) {
        // Frame 50 at 25 per second seeks to 2 seconds; SetTime clamps frames outside the clip.
        SetTime(static_cast<double>(frame) / m_prepared->FrameRate());
    }
}

// A clip source can be described before it is prepared, a URL only once its header has been read.
// The getters below return zero when this is null.
std::shared_ptr<const VideoClip> VideoPlayer::Known() const
{
    if (m_prepared != nullptr) {
        return m_prepared;
    }
    return m_source == VideoSource::VideoClip ? m_clip : nullptr;
}

uint64_t VideoPlayer::FrameCount() const
{
    const std::shared_ptr<const VideoClip> clip = Known();
    return clip != nullptr ? clip->FrameCount() : 0;
}

double VideoPlayer::FrameRate() const
{
    const std::shared_ptr<const VideoClip> clip = Known();
    return clip != nullptr ? clip->FrameRate() : 0.0;
}

double VideoPlayer::Length() const
{
    const std::shared_ptr<const VideoClip> clip = Known();
    return clip != nullptr ? clip->Length() : 0.0;
}

int32_t VideoPlayer::Width() const
{
    const std::shared_ptr<const VideoClip> clip = Known();
    return clip != nullptr ? clip->Width() : 0;
}

int32_t VideoPlayer::Height() const
{
    const std::shared_ptr<const VideoClip> clip = Known();
    return clip != nullptr ? clip->Height() : 0;
}

uint16_t VideoPlayer::AudioTrackCount() const
{
    const std::shared_ptr<const VideoClip> clip = Known();
    return clip != nullptr ? clip->AudioTrackCount() : 0;
}

void VideoPlayer::Step(double unscaledDeltaSeconds, double prepareSeconds)
{
    if (m_prepareState == PrepareState::Preparing) {
        m_prepareElapsed += unscaledDeltaSeconds;
        if (m_prepareElapsed >= prepareSeconds) {
            FinishPreparing();
        }
        // Playback starts moving on the next step; time left over from preparing is not carried
        // into it.
        return;
    }
    if (!m_playing) {
        return;
    }
    m_time += unscaledDeltaSeconds * static_cast<double>(m_playbackSpeed);
    const double length = m_prepared->Length();
    if (m_time < length) {
        return;
    }
    if (m_looping) {
        // Keeps the overshoot: at length 4, a time of 4.2 becomes 0.2. A step that spans several
        // loops still raises the event once.
        m_time = std::fmod(m_time, length);
    } else {
        // Resting exactly at the length lets StartPlayback see that the clip has ended and rewind
        // it.
        m_time = length;
        m_playing = false;
    }
    detail::GuardedCall("Video loop-point handler", [&] { m_loopPointReached.Send(*this); });
}

void VideoPlayer::FinishPreparing()
{
    std::string error;
    std::shared_ptr<const VideoClip> clip;
    if (m_source == VideoSource::VideoClip) {
        clip = m_clip;
        if (clip == nullptr) {
            error = "No video clip to play";
        }
    } else if (m_url.empty()) {
        error = "No video URL to play";
    } else if (StartsWith(m_url, "http://") || StartsWith(m_url, "https://")) {
        error = "Cannot play a remote video URL: " + m_url;
    } else {
        const std::string_view url(m_url);
        const std::string path(StartsWith(url, FILE_SCHEME) ? url.substr(FILE_SCHEME.size()) : url);
        clip = VideoClip::ReadFile(path, error);
    }

    if (clip == nullptr) {
        // The state is settled before the event, so an error handler may call Play to try again.
        m_prepareState = PrepareState::Failed;
        m_playWhenPrepared = false;
        detail::GuardedCall("Video error handler", [&] { m_errorReceived.Send(*this, error); });
        return;
    }
    m_prepareState = PrepareState::Prepared;
    m_prepared = clip;
    m_time = 0.0;
    if (m_renderMode == VideoRenderMode::RenderTexture) {
        if (m_targetTexture != nullptr) {
            m_targetTexture->Create();
        }
    } else {
        // A new texture of the clip's size, which GetTexture returns in modes other than
        // RenderTexture.
        m_ownTexture = std::make_shared<Texture>(clip->Name(), clip->Width(), clip->Height());
    }
    const Ref<VideoPlayer> self(this);
    detail::GuardedCall("Video prepared handler", [&] { m_prepareCompleted.Send(*this); });
    // The handler may have destroyed the player, stopped it, paused it or started it, so each
    // condition is tested after the event.
    if (self && IsPrepared() && m_playWhenPrepared && !m_playing) {
        StartPlayback();
    }
}

void VideoPlayer::StartPlayback()
{
    m_playWhenPrepared = false;
    m_paused = false;
    // Play after the end starts over, while Play after a pause or seek inside the clip keeps the
    // time.
    if (m_time >= m_prepared->Length()) {
        m_time = 0.0;
    }
    m_playing = true;
    detail::GuardedCall("Video started handler", [&] { m_started.Send(*this); });
}

void VideoPlayer::OnEnabled()
{
    if (AnimationService* service = AnimationService::Current()) {
        service->Register(*this);
    }
    if (m_playOnAwake) {
        Play();
    }
}

void VideoPlayer::OnDisabled()
{
    if (AnimationService* service = AnimationService::Existing()) {
        service->Unregister(*this);
    }
    // Disabling discards the preparation and position, so enabling again with play on awake
    // prepares anew and starts from zero.
    Stop();
}

}
