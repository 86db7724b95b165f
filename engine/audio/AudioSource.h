#pragma once
// Plays clips on a scene object. Play() plays `clip` (looping when `loop`), replacing what
// Play() started before; PlayOneShot plays any clip once, overlapping everything else. Stop()
// stops both. A source that is not active and enabled plays nothing, and disabling it stops it.
// Timing is exact on the engine's real-time clock, whatever the back end: isPlaying turns false
// once a clip's length has passed.
#include <memory>
#include <optional>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Component.h"

namespace engine {

class AudioSource : public Behaviour {
public:
    // Scene fields. A new clip or loop flag applies at the next Play().
    std::shared_ptr<const AudioClip> clip;
    bool loop = false;
    bool playOnAwake = true;  // play `clip` each time the source becomes active and enabled
    bool mute = false;
    float volume = 1;

    void Play();
    void Stop();
    void PlayOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale = 1);
    // True while the clip started by Play() or any one-shot still sounds.
    bool isPlaying() const;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    struct Voice {
        AudioDevice::Voice device;
        std::shared_ptr<const AudioClip> clip;
        double start = 0;
        bool loop = false;
        float volumeScale = 1;
        bool Sounding(double now) const;
    };
    Voice Begin(std::shared_ptr<const AudioClip> c, bool looping, float volumeScale);
    float Gain(float volumeScale) const { return mute ? 0 : volume * volumeScale; }

    std::optional<Voice> main_;
    std::vector<Voice> shots_;
    float appliedGain_ = 1;
    bool appliedMute_ = false;
};

}  // namespace engine
