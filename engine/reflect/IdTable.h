#pragma once
// Internal: the "#id" names of a document, numbered in the order they are added. Open addressing
// over views into the document, so a scene of a thousand ids costs no allocation per id; the
// probe table holds hashes only, so a lookup touches one name.
#include <cstdint>
#include <string_view>
#include <vector>

namespace engine::reflect {

class IdTable {
public:
    static constexpr int kNone = -1;

    // The new name's number, or kNone when the name is taken.
    int Add(std::string_view name);
    int Find(std::string_view name) const;
    std::size_t size() const { return names_.size(); }

private:
    struct Entry {
        std::uint32_t hash = 0;
        int slot = kNone;
    };
    // Where `name` is, or the free entry where it belongs.
    std::size_t Place(std::string_view name, std::uint32_t hash) const;
    void Grow();

    std::vector<Entry> entries_;  // a power of two in size, at most half full
    std::vector<std::string_view> names_;  // by number
};

}  // namespace engine::reflect
