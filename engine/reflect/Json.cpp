#include "engine/reflect/Json.h"

// RapidJSON's SSE2 scans stay off: scene text is short strings and single spaces, where their
// byte-wise run up to an aligned block costs more than the blocks save.
#include <rapidjson/error/en.h>
#include <rapidjson/reader.h>

#include <cctype>
#include <limits>

#include "engine/reflect/Names.h"

namespace engine::reflect::json {

const Node* Node::Find(std::string_view key) const {
    if (type != Type::Object) return nullptr;
    for (const Member& m : *this)
        if (SameName(m.key, key)) return &m.value;
    return nullptr;
}

void* Arena::Grow(std::size_t bytes) {
    capacity_ = std::max(bytes, std::size_t{64} * 1024);
    head_ = blocks_.emplace_back(std::make_unique_for_overwrite<std::byte[]>(capacity_)).get();
    used_ = bytes;
    return head_;
}

namespace {

// Turns RapidJSON's events into arena nodes, and refuses what RapidJSON lets through: repeated
// member names and deep nesting.
class Builder : public rapidjson::BaseReaderHandler<rapidjson::UTF8<>, Builder> {
public:
    Builder(Arena& arena, Node& root) : arena_(arena), root_(root) {}
    const std::string& problem() const { return problem_; }

    bool Null() {
        Slot();
        return true;
    }
    bool Bool(bool b) {
        Node& n = Slot();
        n.type = Type::Bool;
        n.boolean = b;
        return true;
    }
    bool Int(int i) { return Int64(i); }
    bool Uint(unsigned u) { return Int64(u); }
    bool Int64(std::int64_t i) {
        Node& n = Slot();
        n.type = Type::Int;
        n.integer = i;
        return true;
    }
    // Whole numbers beyond int64 are floats, as RapidJSON makes those beyond uint64.
    bool Uint64(std::uint64_t u) {
        constexpr auto kMax = std::uint64_t(std::numeric_limits<std::int64_t>::max());
        return u > kMax ? Double(static_cast<double>(u)) : Int64(static_cast<std::int64_t>(u));
    }
    bool Double(double d) {
        Node& n = Slot();
        n.type = Type::Float;
        n.number = d;
        return true;
    }
    // In situ, `chars` points into the document's text.
    bool String(const char* chars, rapidjson::SizeType size, bool) {
        Node& n = Slot();
        n.type = Type::String;
        n.chars = chars;
        n.size = size;
        return true;
    }
    bool Key(const char* chars, rapidjson::SizeType size, bool) {
        const std::string_view key(chars, size);
        Frame& frame = open_.back();
        // Names are compared only when one of the same length came before.
        const std::uint64_t bit = std::uint64_t(1) << (size & 63);
        if (frame.keys & bit)
            for (std::size_t i = frame.start; i < members_.size(); ++i)
                if (SameName(members_[i].key, key))
                    return Fail("a member name is repeated: \"" + std::string(key) + '"');
        frame.keys |= bit;
        members_.emplace_back().key = key;
        return true;
    }
    bool StartObject() { return Open(true); }
    bool StartArray() { return Open(false); }
    bool EndObject(rapidjson::SizeType) {
        std::uint32_t size = 0;
        const Member* members = Close(members_, size);
        Node& n = Slot();
        n.type = Type::Object;
        n.size = size;
        n.members = members;
        return true;
    }
    bool EndArray(rapidjson::SizeType) {
        std::uint32_t size = 0;
        const Node* items = Close(items_, size);
        Node& n = Slot();
        n.type = Type::Array;
        n.size = size;
        n.items = items;
        return true;
    }

private:
    static constexpr std::size_t kMaxDepth = 256;
    struct Frame {
        bool object;
        std::size_t start;       // its first member or item on the stacks
        std::uint64_t keys = 0;  // a bit for each length of member name seen (modulo 64)
    };

    bool Fail(std::string what) {
        problem_ = std::move(what);
        return false;
    }
    bool Open(bool object) {
        if (open_.size() >= kMaxDepth) return Fail("nested too deeply");
        Frame& frame = open_.emplace_back();  // filled in place: copying a fresh frame stalls
        frame.object = object;
        frame.start = object ? members_.size() : items_.size();
        inObject_ = object;
        return true;
    }
    // Moves the open container's entries off the stack into the arena.
    template <class T>
    const T* Close(std::vector<T>& stack, std::uint32_t& size) {
        const std::size_t start = open_.back().start, n = stack.size() - start;
        open_.pop_back();
        inObject_ = !open_.empty() && open_.back().object;
        auto* out = static_cast<T*>(arena_.Allocate(n * sizeof(T)));
        // Containers are a few entries: a loop beats a call to memcpy.
        for (std::size_t i = 0; i < n; ++i) new (out + i) T(stack[start + i]);
        stack.resize(start);
        size = static_cast<std::uint32_t>(n);
        return out;
    }
    // Where the value now read goes; filled in place, as a copy of a fresh node stalls.
    RAPIDJSON_FORCEINLINE Node& Slot() {
        if (inObject_) return members_.back().value;  // Key pushed the member
        if (open_.empty()) return root_;
        return items_.emplace_back();
    }

    Arena& arena_;
    Node& root_;
    std::string problem_;
    std::vector<Frame> open_;
    bool inObject_ = false;  // the innermost open container is an object
    std::vector<Node> items_;
    std::vector<Member> members_;
};

// RapidJSON encodes a lone "\udc00" as the bytes of a surrogate, which are not UTF-8. Decoding
// in place keeps each string within its source span, so the offset still lands in that string.
std::size_t FindSurrogate(std::string_view text) {
    constexpr std::size_t kNone = std::string_view::npos;
    for (std::size_t i = text.find('\xED'); i != kNone; i = text.find('\xED', i + 1))
        if (i + 1 < text.size() && (static_cast<unsigned char>(text[i + 1]) & 0xE0) == 0xA0)
            return i;
    return kNone;
}

Document::Error ErrorAt(std::string_view text, std::size_t offset, std::string what) {
    Document::Error error{1, 1, std::move(what)};
    for (std::size_t i = 0; i < offset && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++error.line;
            error.column = 1;
        } else {
            ++error.column;
        }
    }
    return error;
}

}  // namespace

std::unique_ptr<Document> Document::Parse(std::string_view text, Error& error) {
    std::unique_ptr<Document> doc(new Document());
    doc->text_ = text;  // `text` stays as it was, for placing errors
    const std::size_t bom = text.starts_with("\xEF\xBB\xBF") ? 3 : 0;
    rapidjson::InsituStringStream in(doc->text_.data() + bom);
    Builder builder(doc->arena_, doc->root_);
    rapidjson::Reader reader;
    // Recursive, not kParseIterativeFlag (about 30% slower here): Builder refuses the 257th
    // level on entry, which bounds the recursion at a few tens of kilobytes of stack.
    constexpr unsigned kFlags = rapidjson::kParseInsituFlag;
    if (const rapidjson::ParseResult result = reader.Parse<kFlags>(in, builder); result.IsError()) {
        const std::size_t at = bom + result.Offset();
        std::string what;
        if (result.Code() == rapidjson::kParseErrorTermination) {
            what = builder.problem();
        } else if (result.Code() == rapidjson::kParseErrorStringEscapeInvalid && at < text.size() &&
                   text[at] != '\\') {
            what = "a control character inside a string";
        } else {
            // RapidJSON's sentence, lower-cased and unpunctuated to sit inside the log line
            what = rapidjson::GetParseError_En(result.Code());
            what[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(what[0])));
            if (what.ends_with('.')) what.pop_back();
        }
        error = ErrorAt(text, at, std::move(what));
        return nullptr;
    }
    // RapidJSON takes a NUL byte for the end of the text.
    if (bom + in.Tell() != text.size()) {
        error = ErrorAt(text, bom + in.Tell(), "a NUL byte in the text");
        return nullptr;
    }
    if (const std::size_t at = FindSurrogate(doc->text_); at != std::string_view::npos) {
        error = ErrorAt(text, at, "a lone surrogate in a string (not UTF-8)");
        return nullptr;
    }
    return doc;
}

}  // namespace engine::reflect::json
