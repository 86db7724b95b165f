/*
 * Times sounds on the unscaled clock and keeps their device voices in step with the source's
 * fields. Begin starts a voice and stamps its start time; Play keeps one such voice in main_,
 * PlayOneShot adds to shots_. Update drops voices whose time is up and passes volume and mute
 * changes on to the rest.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/core/Time.h"

namespace engine {
namespace {
// Real time is a double sum of frame steps; a clip ends on the frame that reaches its length.
constexpr double kSlack = 1e-9;
}  // namespace

// A clip of 1 s started at 10 has ended at 10.9999999999, where rounding left the sum just short
// of 11. A clip of length 0 never sounds unless it loops.
bool AudioSource::Voice::Sounding(double now) const { return loop || now < start + clip->length() - kSlack; }

AudioSource::Voice AudioSource::Begin(std::shared_ptr<const AudioClip> c, bool looping, float volumeScale) {
    Voice v;
    // Uses *c before the next line moves the pointer away.
    v.device = AudioDevice::Start(*c, looping, Gain(volumeScale));
    v.clip = std::move(c);
    v.start = Time::unscaledTime();
    v.loop = looping;
    v.volumeScale = volumeScale;
    return v;
}

void AudioSource::Play() {
    // Without a clip this returns before the stop below, so an earlier sound plays on.
    if (!isActiveAndEnabled() || !clip) return;
    if (main_) AudioDevice::Stop(main_->device);
    main_ = Begin(clip, loop, 1);
    appliedGain_ = volume;
    appliedMute_ = mute;
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale) {
    if (!isActiveAndEnabled() || !oneShot) return;
    shots_.push_back(Begin(std::move(oneShot), false, volumeScale));
}

void AudioSource::Stop() {
    if (main_) AudioDevice::Stop(main_->device);
    for (const Voice& v : shots_) AudioDevice::Stop(v.device);
    main_.reset();
    shots_.clear();
}

bool AudioSource::isPlaying() const {
    // Asks the clock, so the answer is right even before Update has removed a finished voice.
    const double now = Time::unscaledTime();
    if (main_ && main_->Sounding(now)) return true;
    return std::any_of(shots_.begin(), shots_.end(), [now](const Voice& v) { return v.Sounding(now); });
}

void AudioSource::OnEnable() {
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::Update() {
    const double now = Time::unscaledTime();
    if (main_ && !main_->Sounding(now)) main_.reset();
    std::erase_if(shots_, [now](const Voice& v) { return !v.Sounding(now); });
    // Volume and mute are plain fields: carry changes to what is already sounding.
    if (volume != appliedGain_ || mute != appliedMute_) {
        appliedGain_ = volume;
        appliedMute_ = mute;
        if (main_) AudioDevice::SetVolume(main_->device, Gain(1));
        // Each shot keeps its own scale: volume 0.5 with scale 0.5 gives 0.25.
        for (const Voice& v : shots_) AudioDevice::SetVolume(v.device, Gain(v.volumeScale));
    }
}

}  // namespace engine
