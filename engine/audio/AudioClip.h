#pragma once
// A sound: its file, its length in seconds and, once a sound device plays it, its decoded
// samples. Clips are shared and immutable to their users; one key yields one clip for the run.
#include <memory>
#include <string>
#include <string_view>

struct Mix_Chunk;

namespace engine {

class AudioClip {
public:
    // `path` empty: a silent clip with a length and nothing to play.
    AudioClip(std::string name, float length, std::string path = {})
        : name_(std::move(name)), length_(length), path_(std::move(path)) {}

    const std::string& name() const { return name_; }
    float length() const { return length_; }
    // True when the clip's file decoded; false for a silent clip, including one whose file
    // could not be read (length 0).
    bool hasSamples() const { return !path_.empty(); }
    // The samples in the open mixer's format, decoded on first use; null without a sound
    // device or for a silent clip. Main thread only.
    Mix_Chunk* samples() const;

    // The clip of a file under the audio folder: "click.wav", or "click" for click.wav or
    // click.ogg. Loaded once; its header gives the length, without any audio device. A missing
    // or unreadable file is logged once, naming the key, and yields a clip of length 0 that
    // plays nothing, so callers go on without sound.
    static std::shared_ptr<const AudioClip> Get(std::string_view key);
    // A clip with a length and no samples: it times like a real clip and is silent (tests,
    // placeholders).
    static std::shared_ptr<const AudioClip> Silent(std::string name, float length);
    // Keys are read from <asset root>/audio (Resources), or from a folder set here; "" goes
    // back to the asset root. A change of folder empties the cache.
    static void SetRoot(std::string folder);
    static const std::string& root();

private:
    std::string name_;
    float length_;
    std::string path_;
    mutable std::shared_ptr<Mix_Chunk> chunk_;
    mutable bool chunkFailed_ = false;
};

}  // namespace engine
