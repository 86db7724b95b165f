#pragma once
// A sound: decoded samples and their length in seconds. Clips are shared and immutable; one key
// yields one clip for the whole run.
#include <memory>
#include <string>
#include <string_view>

struct Mix_Chunk;

namespace engine {

class AudioClip {
public:
    AudioClip(std::string name, float length, std::shared_ptr<Mix_Chunk> samples)
        : name_(std::move(name)), length_(length), samples_(std::move(samples)) {}

    const std::string& name() const { return name_; }
    float length() const { return length_; }
    // False for a silent clip, including one whose file could not be read (length 0).
    bool hasSamples() const { return samples_ != nullptr; }
    Mix_Chunk* samples() const { return samples_.get(); }

    // The clip of a file under the audio folder: "click.wav", or "click" for click.wav or
    // click.ogg. Loaded once. A missing or unreadable file is logged once, naming the key, and
    // yields a clip of length 0 that plays nothing, so callers go on without sound.
    static std::shared_ptr<const AudioClip> Get(std::string_view key);
    // A clip with a length and no samples: it times like a real clip and is silent (tests,
    // placeholders).
    static std::shared_ptr<const AudioClip> Silent(std::string name, float length);
    // Folder the keys are read from (default "assets/audio"); clears the cache.
    static void SetRoot(std::string folder);
    static const std::string& root();

private:
    std::string name_;
    float length_;
    std::shared_ptr<Mix_Chunk> samples_;
};

}  // namespace engine
