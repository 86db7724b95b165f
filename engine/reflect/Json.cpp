#include "engine/reflect/Json.h"

#include <charconv>
#include <cstring>

namespace engine::reflect::json {

const Node* Node::Find(std::string_view key) const {
    if (type != Type::Object) return nullptr;
    for (const Member& m : *this)
        if (m.key == key) return &m.value;
    return nullptr;
}

void* Document::Allocate(std::size_t bytes) {
    bytes = (bytes + 7) & ~std::size_t(7);
    if (bytes == 0) return nullptr;
    if (blocks_.empty() || used_ + bytes > capacity_) {
        capacity_ = std::max<std::size_t>(bytes, 64 * 1024);
        blocks_.push_back(std::make_unique_for_overwrite<std::byte[]>(capacity_));
        used_ = 0;
    }
    void* p = blocks_.back().get() + used_;
    used_ += bytes;
    return p;
}

class Parser {
public:
    Parser(Document& doc, const char* begin, const char* end) : doc_(doc), p_(begin), begin_(begin), end_(end) {}

    bool Run(Node& root) {
        if (end_ - p_ >= 3 && std::memcmp(p_, "\xEF\xBB\xBF", 3) == 0) p_ += 3;  // byte-order mark
        if (!Value(root, 0)) return false;
        Skip();
        return p_ == end_ || Fail("unexpected text after the document");
    }

    std::size_t offset() const { return static_cast<std::size_t>(p_ - begin_); }
    const std::string& error() const { return error_; }

private:
    static constexpr int kMaxDepth = 256;

    bool Fail(const char* what) {
        if (error_.empty()) error_ = what;
        return false;
    }
    void Skip() {
        while (p_ < end_ && (*p_ == ' ' || *p_ == '\n' || *p_ == '\r' || *p_ == '\t')) ++p_;
    }
    bool Literal(const char* word, std::size_t n) {
        if (static_cast<std::size_t>(end_ - p_) < n || std::memcmp(p_, word, n) != 0) return Fail("invalid literal");
        p_ += n;
        return true;
    }

    bool Value(Node& out, int depth) {
        Skip();
        if (p_ == end_) return Fail("unexpected end of input");
        switch (*p_) {
            case '{': return Object(out, depth);
            case '[': return Array(out, depth);
            case '"': out.type = Type::String; return String(out.chars, out.size);
            case 't': out.type = Type::Bool; out.boolean = true; return Literal("true", 4);
            case 'f': out.type = Type::Bool; out.boolean = false; return Literal("false", 5);
            case 'n': out.type = Type::Null; return Literal("null", 4);
            default: return Number(out);
        }
    }

    bool Array(Node& out, int depth) {
        if (depth >= kMaxDepth) return Fail("nested too deeply");
        ++p_;
        const std::size_t start = nodes_.size();
        Skip();
        if (p_ < end_ && *p_ == ']') {
            ++p_;
        } else {
            for (;;) {
                Node item;  // its own children go above `start` and are gone again once it is done
                if (!Value(item, depth + 1)) return false;
                nodes_.push_back(item);
                Skip();
                if (p_ < end_ && *p_ == ',') {
                    ++p_;
                    continue;
                }
                if (p_ < end_ && *p_ == ']') {
                    ++p_;
                    break;
                }
                return Fail("expected ',' or ']'");
            }
        }
        const std::size_t n = nodes_.size() - start;
        auto* items = static_cast<Node*>(doc_.Allocate(n * sizeof(Node)));
        if (n) std::memcpy(static_cast<void*>(items), nodes_.data() + start, n * sizeof(Node));
        nodes_.resize(start);
        out.type = Type::Array;
        out.size = static_cast<std::uint32_t>(n);
        out.items = items;
        return true;
    }

    bool Object(Node& out, int depth) {
        if (depth >= kMaxDepth) return Fail("nested too deeply");
        ++p_;
        const std::size_t start = members_.size();
        Skip();
        if (p_ < end_ && *p_ == '}') {
            ++p_;
        } else {
            for (;;) {
                Skip();
                if (p_ == end_ || *p_ != '"') return Fail("expected a member name in double quotes");
                Member m;
                const char* keyChars = nullptr;
                std::uint32_t keySize = 0;
                if (!String(keyChars, keySize)) return false;
                m.key = {keyChars, keySize};
                for (std::size_t i = start; i < members_.size(); ++i) {
                    std::string_view k = members_[i].key;
                    if (k == m.key) return Fail("a member name is repeated");
                }
                Skip();
                if (p_ == end_ || *p_ != ':') return Fail("expected ':'");
                ++p_;
                if (!Value(m.value, depth + 1)) return false;
                members_.push_back(m);
                Skip();
                if (p_ < end_ && *p_ == ',') {
                    ++p_;
                    continue;
                }
                if (p_ < end_ && *p_ == '}') {
                    ++p_;
                    break;
                }
                return Fail("expected ',' or '}'");
            }
        }
        const std::size_t n = members_.size() - start;
        auto* members = static_cast<Member*>(doc_.Allocate(n * sizeof(Member)));
        if (n) std::memcpy(static_cast<void*>(members), members_.data() + start, n * sizeof(Member));
        members_.resize(start);
        out.type = Type::Object;
        out.size = static_cast<std::uint32_t>(n);
        out.members = members;
        return true;
    }

    static int Hex(char c) {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    }
    bool Hex4(unsigned& out) {
        if (end_ - p_ < 4) return Fail("a \\u escape needs four hex digits");
        out = 0;
        for (int i = 0; i < 4; ++i) {
            int h = Hex(*p_++);
            if (h < 0) return Fail("a \\u escape needs four hex digits");
            out = out * 16 + static_cast<unsigned>(h);
        }
        return true;
    }
    static void Utf8(std::string& out, unsigned cp) {
        if (cp < 0x80) {
            out += char(cp);
        } else if (cp < 0x800) {
            out += char(0xC0 | (cp >> 6));
            out += char(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            out += char(0xE0 | (cp >> 12));
            out += char(0x80 | ((cp >> 6) & 0x3F));
            out += char(0x80 | (cp & 0x3F));
        } else {
            out += char(0xF0 | (cp >> 18));
            out += char(0x80 | ((cp >> 12) & 0x3F));
            out += char(0x80 | ((cp >> 6) & 0x3F));
            out += char(0x80 | (cp & 0x3F));
        }
    }

    // Points into the source when there is no escape, else decodes into the arena.
    bool String(const char*& chars, std::uint32_t& size) {
        const char* start = ++p_;
        while (p_ < end_ && *p_ != '"' && *p_ != '\\') {
            if (static_cast<unsigned char>(*p_) < 0x20) return Fail("a control character inside a string");
            ++p_;
        }
        if (p_ == end_) return Fail("a string is not closed");
        if (*p_ == '"') {
            chars = start;
            size = static_cast<std::uint32_t>(p_ - start);
            ++p_;
            return true;
        }
        std::string decoded(start, p_);
        while (p_ < end_ && *p_ != '"') {
            char c = *p_++;
            if (static_cast<unsigned char>(c) < 0x20) return Fail("a control character inside a string");
            if (c != '\\') {
                decoded += c;
                continue;
            }
            if (p_ == end_) break;
            switch (char e = *p_++) {
                case '"': case '\\': case '/': decoded += e; break;
                case 'b': decoded += '\b'; break;
                case 'f': decoded += '\f'; break;
                case 'n': decoded += '\n'; break;
                case 'r': decoded += '\r'; break;
                case 't': decoded += '\t'; break;
                case 'u': {
                    unsigned cp = 0;
                    if (!Hex4(cp)) return false;
                    if (cp >= 0xD800 && cp < 0xDC00) {
                        unsigned low = 0;
                        if (end_ - p_ < 2 || p_[0] != '\\' || p_[1] != 'u') return Fail("a lone surrogate in a \\u escape");
                        p_ += 2;
                        if (!Hex4(low)) return false;
                        if (low < 0xDC00 || low > 0xDFFF) return Fail("a lone surrogate in a \\u escape");
                        cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                    } else if (cp >= 0xDC00 && cp <= 0xDFFF) {
                        return Fail("a lone surrogate in a \\u escape");
                    }
                    Utf8(decoded, cp);
                    break;
                }
                default: return Fail("an unknown escape in a string");
            }
        }
        if (p_ == end_) return Fail("a string is not closed");
        ++p_;
        auto* copy = static_cast<char*>(doc_.Allocate(decoded.size() + 1));
        std::memcpy(copy, decoded.data(), decoded.size());
        chars = copy;
        size = static_cast<std::uint32_t>(decoded.size());
        return true;
    }

    bool Number(Node& out) {
        const char* start = p_;
        auto digits = [&] {
            const char* d = p_;
            while (p_ < end_ && *p_ >= '0' && *p_ <= '9') ++p_;
            return p_ > d;
        };
        if (p_ < end_ && *p_ == '-') ++p_;
        if (p_ < end_ && *p_ == '0') ++p_;
        else if (!digits()) return Fail(p_ == start ? "unexpected character" : "invalid number");
        bool whole = true;
        if (p_ < end_ && *p_ == '.') {
            ++p_;
            whole = false;
            if (!digits()) return Fail("invalid number");
        }
        if (p_ < end_ && (*p_ == 'e' || *p_ == 'E')) {
            ++p_;
            whole = false;
            if (p_ < end_ && (*p_ == '+' || *p_ == '-')) ++p_;
            if (!digits()) return Fail("invalid number");
        }
        if (whole) {
            auto [ptr, ec] = std::from_chars(start, p_, out.integer);
            if (ec == std::errc()) {
                out.type = Type::Int;
                return true;
            }
        }
        auto [ptr, ec] = std::from_chars(start, p_, out.number);
        if (ec != std::errc()) return Fail("a number out of range");
        out.type = Type::Float;
        return true;
    }

    Document& doc_;
    const char* p_;
    const char* begin_;
    const char* end_;
    std::string error_;
    std::vector<Node> nodes_;
    std::vector<Member> members_;
};

std::unique_ptr<Document> Document::Parse(std::string text, Error& error) {
    std::unique_ptr<Document> doc(new Document());
    doc->text_ = std::move(text);
    const std::string_view view = doc->text_;
    Parser parser(*doc, view.data(), view.data() + view.size());
    if (parser.Run(doc->root_)) return doc;
    error = {1, 1, parser.error()};
    for (std::size_t i = 0; i < parser.offset() && i < view.size(); ++i) {
        if (view[i] == '\n') {
            ++error.line;
            error.column = 1;
        } else {
            ++error.column;
        }
    }
    return nullptr;
}

}  // namespace engine::reflect::json
