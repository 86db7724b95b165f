#pragma once
// A skin maps slots to sprite keys ("emoji:👰", "shape:…", an image path); an empty key hides
// the slot. Skins compose: AddSkin copies another skin's entries over this one's, so part skins
// added in order build a whole look.
#include <map>
#include <string>

namespace engine {

class Skin {
public:
    explicit Skin(std::string name) : name_(std::move(name)) {}

    const std::string& name() const { return name_; }
    void SetAttachment(int slotIndex, std::string spriteKey) { entries_[slotIndex] = std::move(spriteKey); }
    // Null when this skin says nothing about the slot.
    const std::string* GetAttachment(int slotIndex) const {
        auto it = entries_.find(slotIndex);
        return it == entries_.end() ? nullptr : &it->second;
    }
    void AddSkin(const Skin& other) {
        for (const auto& [slot, key] : other.entries_) entries_[slot] = key;
    }
    const std::map<int, std::string>& entries() const { return entries_; }

private:
    std::string name_;
    std::map<int, std::string> entries_;
};

}  // namespace engine
