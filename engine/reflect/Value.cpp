/*
 * Reads JSON files, hands out views of their nodes and reports problems by file and JSON pointer.
 * A child view links to its parent, so Pointer climbs the chain of views; for a view without a
 * parent the document is searched for its node. References and steps met while reading wait in the
 * Reader until Resolve runs them, references first, and from then on new ones run at once. Fail
 * counts and logs a problem but does not stop the read.
 */
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/reflect/Reader.h"

namespace engine::reflect {
namespace {

using json::Type;

// "~" and "/" are escaped in JSON pointers.
void AppendToken(std::string& out, std::string_view key) {
    // Works on one character at a time, so the ~ of a new ~1 is not escaped again: a/b~c becomes
    // a~1b~0c.
    for (char c : key) {
        if (c == '~') out += "~0";
        else if (c == '/') out += "~1";
        else out += c;
    }
}

// Depth-first walk that compares nodes by address, so equal values at different places stay apart.
// On success path holds the way to the target; on failure it is back at its length on entry.
bool Search(const json::Node& at, const json::Node& target, std::string& path) {
    if (&at == &target) return true;
    const std::size_t mark = path.size();
    if (at.type == Type::Array) {
        for (std::uint32_t i = 0; i < at.size; ++i) {
            path += '/';
            path += std::to_string(i);
            if (Search(at.items[i], target, path)) return true;
            path.resize(mark);
        }
    } else if (at.type == Type::Object) {
        for (const json::Member& m : at) {
            path += '/';
            AppendToken(path, m.key);
            if (Search(m.value, target, path)) return true;
            path.resize(mark);
        }
    }
    return false;
}

}  // namespace

const char* Value::KindName() const {
    switch (kind()) {
        case Kind::Null: return "null";
        case Kind::Bool: return "a bool";
        case Kind::Integer: return "an integer";
        case Kind::Number: return "a number";
        case Kind::String: return "a string";
        case Kind::Array: return "a list";
        case Kind::Object: return "an object";
    }
    return "?";
}

bool Value::AsBool() const { return node_->boolean; }
std::int64_t Value::AsInt() const {
    // The cast drops the fraction towards zero: 2.9 gives 2 and -2.9 gives -2.
    return node_->type == Type::Float ? static_cast<std::int64_t>(node_->number) : node_->integer;
}
double Value::AsNumber() const {
    // Integers beyond 2^53 may be rounded here.
    return node_->type == Type::Float ? node_->number : static_cast<double>(node_->integer);
}
std::string_view Value::AsString() const { return node_->string(); }
std::size_t Value::size() const { return node_->size; }
Value Value::At(std::size_t index) const {
    // Precondition: an array, with index below size(); nothing checks it here.
    const json::Node& item = node_->items[index];
    return Value(&item, KindOf(item), this, {}, index, reader_);
}
bool Value::Has(std::string_view key) const { return node_->Find(key) != nullptr; }

Value Value::Member(std::string_view key) const {
    // If a key is repeated, the first one is returned.
    for (const json::Member& m : *node_)
        if (m.key == key) return Value(&m.value, KindOf(m.value), this, m.key, 0, reader_);
    return Value(node_, kind_, this, key, 0, reader_);  // callers check Has first
}

std::size_t Value::memberCount() const { return node_->type == Type::Object ? node_->size : 0; }

Value Value::MemberAt(std::size_t index) const {
    const json::Member& m = node_->members[index];
    return Value(&m.value, KindOf(m.value), this, m.key, 0, reader_);
}

std::string Value::Pointer() const {
    if (!parent_) return reader_->PointerOf(*node_);
    std::string out = parent_->Pointer();
    out += '/';
    // Tests for null data and not for length, since an empty string is a valid JSON key; At passes
    // {}, whose data is null. Element 2 of /items gives /items/2.
    if (key_.data()) AppendToken(out, key_);
    else out += std::to_string(index_);
    return out;
}

bool Value::Fail(std::string_view what) const {
    reader_->Fail(Pointer(), what);
    return false;
}

bool Value::Expected(std::string_view what) const {
    return Fail("expected " + std::string(what) + ", got " + KindName());
}

void Value::DeferRef(void* slot, AssignRef assign, std::type_index expected) const {
    reader_->DeferRef(*node_, slot, assign, expected);
}

void Value::Defer(void* context, DeferredStep step) const { reader_->Defer(*node_, context, step); }

// ---- files ----

std::unique_ptr<json::Document> ParseJson(std::string_view text, const std::string& file) {
    json::Document::Error error;
    auto doc = json::Document::Parse(text, error);
    if (!doc)
        log::Error(file + ": bad JSON syntax at line " + std::to_string(error.line) + ", column " +
                   std::to_string(error.column) + ": " + error.what);
    return doc;
}

std::optional<std::string> ReadTextFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        log::Error(path + ": cannot be read");
        return std::nullopt;
    }
    std::ostringstream text;
    // An empty file leaves nothing to copy, which only sets the fail bit of text, so it comes back
    // as empty text and not as nullopt.
    text << in.rdbuf();
    return std::move(text).str();
}

std::unique_ptr<json::Document> ReadJsonFile(const std::string& path) {
    auto text = ReadTextFile(path);
    return text ? ParseJson(*text, path) : nullptr;
}

// ---- Reader ----

Reader::Reader(std::string_view file, const json::Node& root, const IdTable* ids)
    : file_(file), root_(root), ids_(ids), slots_(ids ? ids->size() : 0, nullptr) {}

void Reader::Fail(std::string_view pointer, std::string_view what) {
    // While soft_ is not zero a problem goes into the separate count; it is logged either way.
    ++(soft_ == 0 ? problems_ : softProblems_);
    std::string line(file_);
    line += " at ";
    line += pointer.empty() ? std::string_view("/") : pointer;
    line += ": ";
    line += what;
    log::Error(line);
}

std::string Reader::PointerOf(const json::Node& node) const {
    std::string path;
    // The root and a node outside the document both give an empty pointer.
    Search(root_, node, path);
    return path;
}

Object* Reader::FindRef(const json::Node& ref) {
    std::string_view text = ref.string();
    // A lone # is refused too, as it names no id.
    if (text.size() < 2 || text[0] != '#') {
        Fail(ref, "expected a reference \"#id\", got \"" + std::string(text) + "\"");
        return nullptr;
    }
    Object* target = nullptr;
    // A missing id table, an unknown id and a slot still null all end as a dangling reference.
    if (ids_)
        if (int slot = ids_->Find(text.substr(1)); slot != IdTable::kNone)
            target = slots_[static_cast<std::size_t>(slot)];
    if (!target) Fail(ref, "dangling reference " + std::string(text) + ": no object or component has this id");
    return target;
}

void Reader::DeferRef(const json::Node& ref, void* slot, AssignRef assign, std::type_index expected) {
    const PendingRef pending{&ref, slot, assign, expected};
    if (resolving_) ResolveRef(pending);
    else refs_.push_back(pending);
}

void Reader::Defer(const json::Node& node, void* context, DeferredStep step) {
    if (resolving_) step(context, At(node));
    else steps_.push_back({&node, context, step});
}

bool Reader::ResolveRef(const PendingRef& ref) {
    Object* target = FindRef(*ref.node);
    if (!target) return false;
    if (!ref.assign(ref.slot, target)) {
        Fail(*ref.node, std::string(ref.node->string()) + " is not a " + ShortTypeName(ref.expected) + " and has none");
        return false;
    }
    return true;
}

void Reader::Resolve() {
    // Set before the loops, so that work deferred by a step runs at once and is not queued in a
    // list already emptied.
    resolving_ = true;
    for (const PendingRef& ref : refs_) ResolveRef(ref);
    refs_.clear();
    // Steps run after the references because they may read them.
    auto steps = std::move(steps_);
    steps_.clear();
    for (const PendingStep& s : steps) s.step(s.context, At(*s.node));
}

}  // namespace engine::reflect
