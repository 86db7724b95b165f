/*
 * Add and Find hash the name and let Place probe linearly from the hash's low bits to the matching
 * entry or the first free one. Names keep their numbers when the table grows, as only entries
 * move.
 */
#include "engine/reflect/IdTable.h"

#include "engine/reflect/Names.h"


namespace engine::reflect {
namespace {

// FNV-1a: ids are short, so a byte loop beats a block hash.
std::uint32_t Hash(std::string_view s) {
    std::uint64_t h = 14695981039346656037ull;
    for (unsigned char c : s) h = (h ^ c) * 1099511628211ull;
    // Folds the high half in, as the probe uses just the low bits.
    return static_cast<std::uint32_t>(h ^ (h >> 32));
}

}  // namespace

// Needs a non-empty table with a free entry, or the loop has no end; Add's growth rule ensures
// both.
std::size_t IdTable::Place(std::string_view name, std::uint32_t hash) const {
    const std::size_t mask = entries_.size() - 1;
    std::size_t i = hash & mask;
    for (;; i = (i + 1) & mask) {
        const Entry& e = entries_[i];
        if (e.slot == kNone || (e.hash == hash && SameName(names_[static_cast<std::size_t>(e.slot)], name))) return i;
    }
}

void IdTable::Grow() {
    std::vector<Entry> old = std::move(entries_);
    entries_.assign(old.empty() ? 256 : old.size() * 2, Entry{});
    const std::size_t mask = entries_.size() - 1;
    for (const Entry& e : old) {
        if (e.slot == kNone) continue;
        std::size_t i = e.hash & mask;
        while (entries_[i].slot != kNone) i = (i + 1) & mask;
        entries_[i] = e;
    }
}

int IdTable::Add(std::string_view name) {
    // Must precede Place, as growing would invalidate `e`. With 256 entries, the 129th name
    // doubles them: 129 * 2 > 256.
    if ((names_.size() + 1) * 2 > entries_.size()) Grow();
    const std::uint32_t hash = Hash(name);
    Entry& e = entries_[Place(name, hash)];
    if (e.slot != kNone) return kNone;
    e = {hash, static_cast<int>(names_.size())};
    names_.push_back(name);
    return e.slot;
}

int IdTable::Find(std::string_view name) const {
    if (entries_.empty()) return kNone;
    return entries_[Place(name, Hash(name))].slot;
}

}  // namespace engine::reflect
