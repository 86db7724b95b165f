/*
 * Turns clip keys into shared clips and puts off decoding until a sound device needs the samples.
 * Get first checks whether the audio folder changed, then looks in the cache, and on a miss has
 * Load find the file and read its length. Load returns a clip even on failure, and that clip is
 * cached like a good one, so a bad key is not tried again until the folder changes.
 */
#include "engine/audio/AudioClip.h"

#include <SDL_mixer.h>
#include <sndfile.h>

#include <algorithm>
#include <optional>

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
    AssetFolder folder{"audio"};
    // The transparent comparator lets Get search with a string_view without building a string.
    std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> clips;
};

ClipCache& Cache() {
    static ClipCache c;
    return c;
}

// The file's length in seconds from its header (a damaged header is found here), or an error.
// Needs no audio device and decodes nothing: the mixer decodes a clip when it first plays.
std::optional<float> FileLength(const std::string& path, std::string& error) {
    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    if (!file) {
        // There is no handle after a failed open, so the reason is read from the library's global
        // error.
        error = sf_strerror(nullptr);
        return std::nullopt;
    }
    // Closed before the checks so that neither return leaks the handle; info keeps its values.
    sf_close(file);
    if (info.samplerate <= 0 || info.frames < 0) {
        error = "no sample rate or length";
        return std::nullopt;
    }
    // Divides in double, since a long file's frame count can exceed what a float holds exactly:
    // 66,150 frames at 44,100 Hz give 1.5 s.
    return static_cast<float>(static_cast<double>(info.frames) / info.samplerate);
}

std::shared_ptr<const AudioClip> Load(const std::string& key, const std::string& root) {
    auto fail = [&](const std::string& why) {
        log::Error("audio clip \"" + key + "\": " + why);
        return std::make_shared<const AudioClip>(key, 0.0f);
    };
    // Keys come from scene data and become paths: they must stay inside the audio folder.
    if (!IsSafeAssetName(key)) return fail("not a path inside the audio folder");
    std::vector<std::string> candidates;
    // "win" tries win.wav, then win.ogg. A dot in the name counts as an extension, so "line.01" is
    // looked up exactly as written.
    if (std::filesystem::path(key).has_extension()) candidates = {root + "/" + key};
    else candidates = {root + "/" + key + ".wav", root + "/" + key + ".ogg"};
    for (const std::string& path : candidates) {
        if (!std::filesystem::is_regular_file(path)) continue;
        std::string error;
        auto length = FileLength(path, error);
        // A file that exists but cannot be read ends the search: a damaged win.wav does not fall
        // through to win.ogg.
        if (!length) return fail("cannot decode " + path + " (" + error + ")");
        return std::make_shared<const AudioClip>(key, *length, path);
    }
    return fail("no file " + candidates.front() + (candidates.size() > 1 ? " (nor .ogg)" : ""));
}

}  // namespace

std::shared_ptr<const AudioClip> AudioClip::Get(std::string_view key) {
    ClipCache& c = Cache();
    // Must come before the lookup, or a clip from the old folder could be returned. Clips still
    // held elsewhere outlive the clearing.
    if (c.folder.Refresh()) c.clips.clear();
    if (auto it = c.clips.find(key); it != c.clips.end()) return it->second;
    std::string k(key);
    return c.clips.emplace(k, Load(k, c.folder.path())).first->second;
}

std::shared_ptr<const AudioClip> AudioClip::Silent(std::string name, float length) {
    return std::make_shared<const AudioClip>(std::move(name), length);
}

Mix_Chunk* AudioClip::samples() const {
    // A failed decode is remembered, so replaying the clip neither reads the file nor logs again.
    if (chunk_ || chunkFailed_ || path_.empty() || AudioDevice::backend() != AudioBackend::Device) return chunk_.get();
    if (Mix_Chunk* raw = Mix_LoadWAV(path_.c_str())) {
        chunk_.reset(raw, Mix_FreeChunk);
    } else {
        chunkFailed_ = true;
        log::Error("audio clip \"" + name_ + "\": the sound device cannot decode " + path_ + " (" + Mix_GetError() + ")");
    }
    return chunk_.get();
}

void AudioClip::SetRoot(std::string folder) {
    Cache().folder.Set(std::move(folder));
}

const std::string& AudioClip::root() { return Cache().folder.path(); }

}  // namespace engine
