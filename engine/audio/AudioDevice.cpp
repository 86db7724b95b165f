#include "engine/audio/AudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr int kChannels = 32;

struct DeviceState {
    bool sdlAudio = false;
    bool mixerOpen = false;
    AudioBackend backend = AudioBackend::Silent;
    // Per channel, the serial of the voice that started there last: a stale voice cannot stop
    // the sound that reused its channel.
    std::vector<std::uint64_t> owners;
    std::uint64_t nextSerial = 1;

    ~DeviceState() { Close(); }
    void Close() {
        if (mixerOpen) Mix_CloseAudio();
        if (sdlAudio) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        mixerOpen = sdlAudio = false;
        backend = AudioBackend::Silent;
    }
    bool OpenMixer(std::string& error) {
        Close();
        // Quit signals are the application's to handle (SDL's handlers would only queue an event).
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            error = SDL_GetError();
            return false;
        }
        sdlAudio = true;
        if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
            error = Mix_GetError();
            Close();
            return false;
        }
        mixerOpen = true;
        Mix_Init(MIX_INIT_OGG);  // WAV needs nothing; a missing OGG decoder shows when a clip plays
        Mix_AllocateChannels(kChannels);
        owners.assign(kChannels, 0);
        backend = AudioBackend::Device;
        return true;
    }
};

DeviceState& State() {
    static DeviceState s;
    return s;
}

bool Owns(const DeviceState& s, const AudioDevice::Voice& v) {
    return s.backend == AudioBackend::Device && v.channel >= 0 && static_cast<std::size_t>(v.channel) < s.owners.size() &&
           s.owners[static_cast<std::size_t>(v.channel)] == v.serial;
}

int MixVolume(float volume) { return static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f); }

}  // namespace

AudioBackend AudioDevice::Open(AudioBackend wanted) {
    DeviceState& s = State();
    if (s.backend == wanted) return wanted;
    if (wanted == AudioBackend::Silent) {
        s.Close();
        return wanted;
    }
    std::string error;
    if (s.OpenMixer(error)) return wanted;
    log::Warning("audio: no sound device (" + error + "); playing silently");
    return AudioBackend::Silent;
}

AudioBackend AudioDevice::backend() { return State().backend; }

AudioDevice::Voice AudioDevice::Start(const AudioClip& clip, bool loop, float volume) {
    DeviceState& s = State();
    Voice v{-1, s.nextSerial++};
    if (s.backend != AudioBackend::Device || !s.mixerOpen || !clip.samples()) return v;
    v.channel = Mix_PlayChannel(-1, clip.samples(), loop ? -1 : 0);
    if (v.channel < 0) return v;  // every channel busy: this one is silent but still timed
    s.owners[static_cast<std::size_t>(v.channel)] = v.serial;
    Mix_Volume(v.channel, MixVolume(volume));
    return v;
}

void AudioDevice::Stop(const Voice& voice) {
    if (Owns(State(), voice)) Mix_HaltChannel(voice.channel);
}

void AudioDevice::SetVolume(const Voice& voice, float volume) {
    if (Owns(State(), voice)) Mix_Volume(voice.channel, MixVolume(volume));
}

}  // namespace engine
