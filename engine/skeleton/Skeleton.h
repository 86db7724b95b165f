#pragma once
// One character's live skeleton: its slots (what each shows and how the current animation
// moves it) and its skin. Several characters share one SkeletonData.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/skeleton/SkeletonData.h"

namespace engine {

struct Slot {
    const SlotData* data = nullptr;
    std::string sprite;  // the sprite key shown now; empty shows nothing
    Pose pose;           // set by AnimationState::Apply, cleared by SetSlotsToSetupPose
};

// Where a slot is drawn, relative to the skeleton's origin (the object's transform).
struct SlotPlacement {
    Vec2 position;
    float rotation = 0;  // degrees
    Vec2 scale{1, 1};
};

class Skeleton {
public:
    explicit Skeleton(std::shared_ptr<const SkeletonData> data);

    const SkeletonData& data() const { return *data_; }
    const std::shared_ptr<const SkeletonData>& sharedData() const { return data_; }

    // Switches to a skin of the data. Slots the skin names show its sprites at once; the others
    // keep theirs until SetSlotsToSetupPose. False (logged, nothing changes) when absent.
    bool SetSkin(std::string_view skinName);
    // Switches to a skin built at run time (see ComposeSkin), with the same rule.
    void SetSkin(Skin skin);
    // Null while no skin is set: slots show their setup sprites.
    const Skin* skin() const { return skin_ ? &*skin_ : nullptr; }

    // A new skin `name` made by adding the named part skins in order (later parts win per slot).
    // Nullopt (logged, naming the part) when a part is missing.
    std::optional<Skin> ComposeSkin(std::string name, const std::vector<std::string>& parts) const;

    // Every slot back to its setup pose, showing the current skin's sprite (or its setup sprite).
    void SetSlotsToSetupPose();

    const std::vector<Slot>& slots() const { return slots_; }
    std::vector<Slot>& slots() { return slots_; }
    const Slot* FindSlot(std::string_view slotName) const;
    SlotPlacement Placement(std::size_t slotIndex) const;

private:
    void ShowSkin();

    std::shared_ptr<const SkeletonData> data_;
    std::optional<Skin> skin_;
    std::vector<Slot> slots_;
};

}  // namespace engine
