#pragma once
// Internal: a compact read-only JSON document, parsed by RapidJSON. Scenes are read often and in
// bulk, so nodes live in one arena and strings are decoded in place in the document's text.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine::reflect::json {

enum class Type : std::uint8_t { Null, Bool, Int, Float, String, Array, Object };

struct Member;

struct Node {
    Type type = Type::Null;
    std::uint32_t size = 0;  // elements, members or string bytes
    union {
        bool boolean;
        std::int64_t integer;
        double number;
        const char* chars;
        const Node* items;
        const Member* members;
    };
    Node() : integer(0) {}

    std::string_view string() const { return {chars, size}; }
    // The member's value, or null.
    const Node* Find(std::string_view key) const;
    const Member* begin() const;
    const Member* end() const;
};

struct Member {
    std::string_view key;
    Node value;
};

inline const Member* Node::begin() const { return members; }
inline const Member* Node::end() const { return members + size; }

// Blocks that nodes and members are carved from; freed all at once.
class Arena {
public:
    void* Allocate(std::size_t bytes) {
        bytes = (bytes + 7) & ~std::size_t(7);
        if (used_ + bytes > capacity_) return Grow(bytes);
        void* p = head_ + used_;
        used_ += bytes;
        return p;
    }

private:
    void* Grow(std::size_t bytes);

    std::vector<std::unique_ptr<std::byte[]>> blocks_;
    std::byte* head_ = nullptr;
    std::size_t used_ = 0, capacity_ = 0;
};

class Document {
public:
    struct Error {
        std::size_t line = 0, column = 0;
        std::string what;
    };
    // Null with `error` filled on bad syntax, a repeated member name or nesting deeper than 256.
    // The document keeps a copy of the text.
    static std::unique_ptr<Document> Parse(std::string_view text, Error& error);
    Document(const Document&) = delete;
    Document& operator=(const Document&) = delete;
    const Node& root() const { return root_; }

private:
    Document() = default;

    std::string text_;  // decoded in place; strings point into it, so a Document never moves
    Arena arena_;
    Node root_;
};

}  // namespace engine::reflect::json
