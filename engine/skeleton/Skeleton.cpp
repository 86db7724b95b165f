/*
 * Holds one character's changing state over shared, constant data. Each slot pairs a pointer to
 * its setup data with the sprite shown now and the current pose. Setting a skin overwrites sprites
 * only, SetSlotsToSetupPose resets sprites and poses, and Placement combines setup data and pose
 * into what the renderer draws.
 */
#include "engine/skeleton/Skeleton.h"

#include <cmath>

#include "engine/core/Log.h"

namespace engine {

// Data must not be null. Slots point into its slot list, and data_ keeps that list alive for as
// long as the skeleton lives.
Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {
    slots_.reserve(data_->slots.size());
    for (const SlotData& s : data_->slots) slots_.push_back(Slot{&s, s.sprite, {}});
}

bool Skeleton::SetSkin(std::string_view skinName) {
    const Skin* found = data_->FindSkin(skinName);
    if (!found) {
        log::Error(data_->Describe() + " has no skin \"" + std::string(skinName) + "\"");
        return false;
    }
    SetSkin(*found);
    return true;
}

void Skeleton::SetSkin(Skin skin) {
    skin_ = std::move(skin);
    ShowSkin();
}

void Skeleton::ShowSkin() {
    // A skin built by code may carry indices that this skeleton lacks; those entries are skipped.
    for (const auto& [index, key] : skin_->entries())
        if (index >= 0 && static_cast<std::size_t>(index) < slots_.size()) slots_[index].sprite = key;
}

std::optional<Skin> Skeleton::ComposeSkin(std::string name, const std::vector<std::string>& parts) const {
    Skin composed(std::move(name));
    for (const std::string& part : parts) {
        // Parts are looked up in the shared data only, so a skin set at run time cannot be named
        // as a part unless the data also has it.
        const Skin* found = data_->FindSkin(part);
        if (!found) {
            log::Error(data_->Describe() + " has no skin \"" + part + "\" to add to skin \"" + composed.name() + "\"");
            return std::nullopt;
        }
        composed.AddSkin(*found);
    }
    return composed;
}

void Skeleton::SetSlotsToSetupPose() {
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        Slot& slot = slots_[i];
        const std::string* key = skin_ ? skin_->GetAttachment(static_cast<int>(i)) : nullptr;
        // A key found in the skin wins even if it is empty, which hides the slot; only a missing
        // entry falls back to the setup sprite.
        slot.sprite = key ? *key : slot.data->sprite;
        slot.pose = {};
    }
}

const Slot* Skeleton::FindSlot(std::string_view slotName) const {
    int index = data_->FindSlot(slotName);
    return index < 0 ? nullptr : &slots_[static_cast<std::size_t>(index)];
}

// The index is not checked and must be below slots().size().
SlotPlacement Skeleton::Placement(std::size_t slotIndex) const {
    const Slot& slot = slots_[slotIndex];
    const SlotData& d = *slot.data;
    const Pose& p = slot.pose;
    // The pose turns and scales about the skeleton's origin, so a spin turns the whole figure.
    const float rad = p.rotation * kDeg2Rad;
    const float c = std::cos(rad), s = std::sin(rad);
    const Vec2 scaled{d.position.x * p.scale.x, d.position.y * p.scale.y};
    SlotPlacement out;
    // Scale comes first, then rotation, then the offset, which is therefore neither scaled nor
    // turned. A slot at (1, 0) with pose scale 2, rotation 90 and offset (0, 0.5) goes to (2, 0),
    // then (0, 2), then (0, 2.5).
    out.position = Vec2{c * scaled.x - s * scaled.y, s * scaled.x + c * scaled.y} + p.offset;
    out.rotation = d.rotation + p.rotation;
    out.scale = {d.scale.x * p.scale.x, d.scale.y * p.scale.y};
    return out;
}

}  // namespace engine
