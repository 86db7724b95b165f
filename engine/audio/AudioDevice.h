#pragma once
// Where sound goes. Silent (the default) opens nothing at all, no SDL and no audio thread: clips
// still decode from their files with their real lengths and sources time them exactly on the
// engine clock, so headless runs and tests behave like a device run without a sound card.
// Device plays through SDL_mixer.
#include <cstdint>

namespace engine {

class AudioClip;

enum class AudioBackend { Silent, Device };

class AudioDevice {
public:
    // Switches back end; returns the one in use. A Device that cannot open falls back to
    // Silent with a logged warning. Clips already loaded stay valid.
    static AudioBackend Open(AudioBackend wanted);
    static AudioBackend backend();

    // A playing sound on the device (channel -1: nothing audible).
    struct Voice {
        int channel = -1;
        std::uint64_t serial = 0;
    };
    // Used by AudioSource. Start plays the clip's samples when the back end is Device.
    static Voice Start(const AudioClip& clip, bool loop, float volume);
    static void Stop(const Voice& voice);
    static void SetVolume(const Voice& voice, float volume);
};

}  // namespace engine
