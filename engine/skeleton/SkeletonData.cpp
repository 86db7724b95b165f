/*
 * Looks up animations, skins and slots by name with linear scans that return the first match, or
 * null or -1. The pointers lead into the data's own vectors, so they must not be held while those
 * vectors still grow.
 */
#include "engine/skeleton/SkeletonData.h"

namespace engine {

const AnimationData* SkeletonData::FindAnimation(std::string_view animationName) const {
    for (const auto& a : animations)
        if (a.name == animationName) return &a;
    return nullptr;
}

const Skin* SkeletonData::FindSkin(std::string_view skinName) const {
    for (const auto& s : skins)
        if (s.name() == skinName) return &s;
    return nullptr;
}

int SkeletonData::FindSlot(std::string_view slotName) const {
    for (std::size_t i = 0; i < slots.size(); ++i)
        if (slots[i].name == slotName) return static_cast<int>(i);
    return -1;
}

std::string SkeletonData::Describe() const { return "skeleton \"" + name + "\" (" + file + ")"; }

}  // namespace engine
