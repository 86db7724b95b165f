#include "engine/audio/AudioClip.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace engine {
namespace {

struct ClipCache {
    std::string root = "assets/audio";
    std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> clips;
};

ClipCache& Cache() {
    static ClipCache c;
    return c;
}

// Seconds of sound in a chunk decoded to the mixer's output format.
float ChunkLength(const Mix_Chunk& chunk) {
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    if (Mix_QuerySpec(&frequency, &format, &channels) == 0 || frequency <= 0 || channels <= 0) return 0;
    const double bytesPerFrame = static_cast<double>(SDL_AUDIO_BITSIZE(format) / 8 * channels);
    return static_cast<float>(chunk.alen / bytesPerFrame / frequency);
}

std::shared_ptr<const AudioClip> Load(const std::string& key, const std::string& root) {
    auto fail = [&](const std::string& why) {
        log::Error("audio clip \"" + key + "\": " + why);
        return std::make_shared<const AudioClip>(key, 0.0f, nullptr);
    };
    // Keys come from scene data and become paths: they must stay inside the audio folder.
    if (!IsSafeAssetName(key)) return fail("not a path inside the audio folder");
    std::vector<std::string> candidates;
    if (std::filesystem::path(key).has_extension()) candidates = {root + "/" + key};
    else candidates = {root + "/" + key + ".wav", root + "/" + key + ".ogg"};
    for (const std::string& path : candidates) {
        if (!std::filesystem::is_regular_file(path)) continue;
        if (!AudioDevice::EnsureOpen()) return fail("audio is unavailable");
        Mix_Chunk* raw = Mix_LoadWAV(path.c_str());
        if (!raw) return fail("cannot decode " + path + " (" + Mix_GetError() + ")");
        std::shared_ptr<Mix_Chunk> samples(raw, Mix_FreeChunk);
        return std::make_shared<const AudioClip>(key, ChunkLength(*raw), std::move(samples));
    }
    return fail("no file " + candidates.front() + (candidates.size() > 1 ? " (nor .ogg)" : ""));
}

}  // namespace

std::shared_ptr<const AudioClip> AudioClip::Get(std::string_view key) {
    ClipCache& c = Cache();
    if (auto it = c.clips.find(key); it != c.clips.end()) return it->second;
    std::string k(key);
    return c.clips.emplace(k, Load(k, c.root)).first->second;
}

std::shared_ptr<const AudioClip> AudioClip::Silent(std::string name, float length) {
    return std::make_shared<const AudioClip>(std::move(name), length, nullptr);
}

void AudioClip::SetRoot(std::string folder) {
    Cache().root = std::move(folder);
    Cache().clips.clear();
}

const std::string& AudioClip::root() { return Cache().root; }

}  // namespace engine
