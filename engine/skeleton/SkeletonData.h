#pragma once
// Immutable skeleton data read from assets/skeletons/<name>.json: slots drawn from sprites,
// skins and composed skins, animations with durations, loop flags, timed events and a motion.
// Loaded once per file and shared by every character that uses it.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/skeleton/Motion.h"
#include "engine/skeleton/Skin.h"

namespace engine {

struct EventData {
    std::string name;
    float time = 0;
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;
};

struct AnimationData {
    std::string name;
    float duration = 0;
    bool loop = false;  // how the character's starting animation plays
    std::vector<EventData> events;  // sorted by time
    Motion motion;
};

struct SlotData {
    std::string name;
    std::string sprite;  // setup sprite key; empty draws nothing
    Vec2 position;       // relative to the skeleton's origin
    float rotation = 0;
    Vec2 scale{1, 1};
};

struct SkeletonData {
    std::string name;  // the asset name ("bride")
    std::string file;  // where it was read from, for messages
    std::vector<SlotData> slots;  // in draw order, back to front
    std::vector<Skin> skins;
    std::vector<AnimationData> animations;
    std::string defaultSkin;  // applied when a character names no skin; empty for none

    // Null when absent; these do not log (callers that treat absence as an error do).
    const AnimationData* FindAnimation(std::string_view animationName) const;
    const Skin* FindSkin(std::string_view skinName) const;
    int FindSlot(std::string_view slotName) const;  // -1 when absent
    // "skeleton \"bride\" (assets/skeletons/bride.json)", the prefix of runtime errors.
    std::string Describe() const;
};

struct SkeletonLoad {
    std::shared_ptr<const SkeletonData> data;  // null on failure
    std::string error;  // "<file> at <JSON pointer>: <what is wrong>"
};

// Reads skeleton data from JSON text; `file` names it in errors. Does not log.
SkeletonLoad ParseSkeletonData(std::string_view text, std::string file, std::string name);
// Reads a skeleton file; does not log.
SkeletonLoad LoadSkeletonFile(const std::string& path);

// Skeleton assets by name, loaded once and shared; a failure is logged once and yields null.
class SkeletonDataCache {
public:
    static std::shared_ptr<const SkeletonData> Get(std::string_view name);
    // <name>.json is read from <asset root>/skeletons (Resources), or from a folder set here;
    // "" goes back to the asset root. A change of folder empties the cache.
    static void SetRoot(std::string folder);
    static const std::string& root();
    static void Clear();
};

}  // namespace engine
