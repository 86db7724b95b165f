// Reads skeleton JSON. Every value is checked where it is read, and a failure names the JSON
// pointer of the offending value, so an author can find it without guessing.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/skeleton/SkeletonData.h"

namespace engine {
namespace {

using nlohmann::json;

// Thrown by Fail and caught in ParseSkeletonData, which turns it into the error text. The readers
// can therefore return plain values and stop at the first bad one. An empty pointer means the root
// value.
struct Failure {
    std::string pointer;
    std::string what;
};

// Escapes a key for use in a JSON pointer: "a/b~c" becomes "a~1b~0c". Working character by
// character keeps the added "~" from being escaped again.
std::string Escape(std::string_view token) {
    std::string out;
    for (char c : token) {
        if (c == '~') out += "~0";
        else if (c == '/') out += "~1";
        else out += c;
    }
    return out;
}

// Extends a pointer by one step: "/slots" and index 2 give "/slots/2".
std::string Child(const std::string& at, std::string_view key) { return at + "/" + Escape(key); }
std::string Child(const std::string& at, std::size_t index) { return at + "/" + std::to_string(index); }

[[noreturn]] void Fail(const std::string& at, std::string what) { throw Failure{at, std::move(what)}; }

// Compares the exact type, which suits objects and arrays. Numbers have several types in this
// library, so Number and Int use its is_number tests instead.
const json& Expect(const json& v, json::value_t type, const std::string& at, const char* name) {
    if (v.type() != type) Fail(at, std::string("expected ") + name + ", found " + v.type_name());
    return v;
}
const json& Object(const json& v, const std::string& at) { return Expect(v, json::value_t::object, at, "an object"); }
const json& Array(const json& v, const std::string& at) { return Expect(v, json::value_t::array, at, "an array"); }

// Rejects keys outside the list, so a misspelt optional key is reported instead of quietly leaving
// its default in place.
void OnlyKeys(const json& obj, const std::string& at, std::initializer_list<std::string_view> allowed) {
    for (const auto& [key, value] : obj.items()) {
        if (std::find(allowed.begin(), allowed.end(), key) == allowed.end())
            Fail(Child(at, key), "unknown key \"" + key + "\"");
    }
}

std::string String(const json& v, const std::string& at) {
    if (!v.is_string()) Fail(at, std::string("expected a string, found ") + v.type_name());
    return v.get<std::string>();
}
std::string Name(const json& v, const std::string& at) {
    std::string s = String(v, at);
    if (s.empty()) Fail(at, "must not be empty");
    return s;
}
// Takes whole numbers as well as fractions, so 3 and 3.0 both pass.
float Number(const json& v, const std::string& at) {
    if (!v.is_number()) Fail(at, std::string("expected a number, found ") + v.type_name());
    double d = v.get<double>();
    if (!std::isfinite(d)) Fail(at, "must be finite");
    return static_cast<float>(d);
}
bool Bool(const json& v, const std::string& at) {
    if (!v.is_boolean()) Fail(at, std::string("expected true or false, found ") + v.type_name());
    return v.get<bool>();
}
int Int(const json& v, const std::string& at) {
    // The test looks at how the number is written: 3 passes, while 3.0 is stored as a float and is
    // refused.
    if (!v.is_number_integer()) Fail(at, std::string("expected an integer, found ") + v.type_name());
    // Read as 64 bits so that a value such as 3000000000 meets the range check before it is
    // narrowed to int.
    auto n = v.get<std::int64_t>();
    if (n < INT32_MIN || n > INT32_MAX) Fail(at, "integer out of range");
    return static_cast<int>(n);
}

// Calls `read` with the value and its pointer only when the key exists; otherwise the field keeps
// its default. An explicit null counts as present, so it fails the reader's type check.
template <class F>
void IfPresent(const json& obj, const char* key, const std::string& at, F&& read) {
    if (auto it = obj.find(key); it != obj.end()) read(*it, Child(at, key));
}

// The failure points at where the key should be, such as "/animations/walk/duration". The returned
// reference belongs to the parsed document and lives only as long as it does.
const json& Required(const json& obj, const char* key, const std::string& at) {
    auto it = obj.find(key);
    if (it == obj.end()) Fail(Child(at, key), std::string("missing \"") + key + "\"");
    return *it;
}

// Turns a slot name into its index, so the slots must already have been read.
int SlotIndex(const SkeletonData& d, const json& v, const std::string& at) {
    std::string name = String(v, at);
    int index = d.FindSlot(name);
    if (index < 0) Fail(at, "unknown slot \"" + name + "\"");
    return index;
}

SlotData ReadSlot(const json& v, const std::string& at) {
    Object(v, at);
    OnlyKeys(v, at, {"name", "sprite", "x", "y", "rotation", "scale"});
    SlotData s;
    s.name = Name(Required(v, "name", at), Child(at, "name"));
    IfPresent(v, "sprite", at, [&](const json& x, const std::string& p) { s.sprite = String(x, p); });
    IfPresent(v, "x", at, [&](const json& x, const std::string& p) { s.position.x = Number(x, p); });
    IfPresent(v, "y", at, [&](const json& x, const std::string& p) { s.position.y = Number(x, p); });
    IfPresent(v, "rotation", at, [&](const json& x, const std::string& p) { s.rotation = Number(x, p); });
    // One number scales both axes, so 2 means {2, 2}; an array must hold exactly x and y.
    IfPresent(v, "scale", at, [&](const json& x, const std::string& p) {
        if (x.is_array()) {
            if (x.size() != 2) Fail(p, "expected a number or [x, y]");
            s.scale = {Number(x[0], Child(p, 0u)), Number(x[1], Child(p, 1u))};
        } else {
            float k = Number(x, p);
            s.scale = {k, k};
        }
    });
    return s;
}

// A slot's place in this array becomes its index, which skins and motions store. Reordering or
// removing slots after this step would break those references.
void ReadSlots(SkeletonData& d, const json& v, const std::string& at) {
    Array(v, at);
    for (std::size_t i = 0; i < v.size(); ++i) {
        SlotData s = ReadSlot(v[i], Child(at, i));
        // Checked before the slot is added, or it would find itself.
        if (d.FindSlot(s.name) >= 0) Fail(Child(Child(at, i), "name"), "duplicate slot \"" + s.name + "\"");
        d.slots.push_back(std::move(s));
    }
}

// Skins map slot names to sprite keys in the file, but are stored by slot index. A slot left out
// gets no entry, so it falls back to its setup sprite.
void ReadSkins(SkeletonData& d, const json& v, const std::string& at) {
    Object(v, at);
    for (const auto& [name, entries] : v.items()) {
        std::string p = Child(at, name);
        if (name.empty()) Fail(p, "a skin name must not be empty");
        Object(entries, p);
        Skin skin(name);
        for (const auto& [slot, key] : entries.items()) {
            std::string q = Child(p, slot);
            int index = d.FindSlot(slot);
            if (index < 0) Fail(q, "unknown slot \"" + slot + "\"");
            skin.SetAttachment(index, String(key, q));
        }
        d.skins.push_back(std::move(skin));
    }
}

void ReadComposedSkins(SkeletonData& d, const json& v, const std::string& at) {
    Object(v, at);
    // Marks where the plain skins end, since composed ones are appended to the same vector. With 3
    // plain skins only entries 0 to 2 can be parts, and naming a composed skin as a part fails as
    // unknown.
    const std::size_t plain = d.skins.size();
    for (const auto& [name, parts] : v.items()) {
        std::string p = Child(at, name);
        if (name.empty()) Fail(p, "a skin name must not be empty");
        if (d.FindSkin(name)) Fail(p, "skin \"" + name + "\" is already defined");
        Array(parts, p);
        Skin skin(name);
        for (std::size_t i = 0; i < parts.size(); ++i) {
            std::string part = String(parts[i], Child(p, i));
            // Parts are plain skins, so the result does not depend on the order of this object.
            auto it = std::find_if(d.skins.begin(), d.skins.begin() + static_cast<std::ptrdiff_t>(plain),
                                   [&](const Skin& s) { return s.name() == part; });
            if (it == d.skins.begin() + static_cast<std::ptrdiff_t>(plain))
                Fail(Child(p, i), "unknown part skin \"" + part + "\"");
            // Copies from the part now, while the iterator is valid; the push_back below may move
            // the whole vector.
            skin.AddSkin(*it);
        }
        d.skins.push_back(std::move(skin));
    }
}

Motion ReadMotion(const SkeletonData& d, const json& v, const std::string& at) {
    Object(v, at);
    OnlyKeys(v, at, {"kind", "amount", "cycles", "slots"});
    Motion m;
    std::string kindAt = Child(at, "kind");
    std::string kind = String(Required(v, "kind", at), kindAt);
    if (!ParseMotionKind(kind, m.kind))
        Fail(kindAt, "unknown motion \"" + kind + "\" (expected one of " + std::string(MotionKindWords()) + ")");
    // Set once the kind is known and before the optional key can override it: a hop without an
    // amount gets 0.35.
    m.amount = DefaultMotionAmount(m.kind);
    IfPresent(v, "amount", at, [&](const json& x, const std::string& p) { m.amount = Number(x, p); });
    IfPresent(v, "cycles", at, [&](const json& x, const std::string& p) {
        m.cycles = Number(x, p);
        // Fractions are allowed, but a hop with 0.5 cycles ends at its peak instead of at rest.
        if (m.cycles <= 0) Fail(p, "must be greater than 0");
    });
    IfPresent(v, "slots", at, [&](const json& x, const std::string& p) {
        Array(x, p);
        // An empty list has the same effect as leaving the key out: no indices are stored, which
        // stands for every slot.
        for (std::size_t i = 0; i < x.size(); ++i) m.slots.push_back(SlotIndex(d, x[i], Child(p, i)));
    });
    return m;
}

EventData ReadEvent(const json& v, const std::string& at, float duration) {
    Object(v, at);
    OnlyKeys(v, at, {"name", "time", "int", "float", "string"});
    EventData e;
    e.name = Name(Required(v, "name", at), Child(at, "name"));
    std::string timeAt = Child(at, "time");
    e.time = Number(Required(v, "time", at), timeAt);
    // Both ends are allowed: with a duration of 1.5, an event at 1.5 passes and one at 1.6 fails.
    if (e.time < 0 || e.time > duration) Fail(timeAt, "must lie between 0 and the animation's duration");
    IfPresent(v, "int", at, [&](const json& x, const std::string& p) { e.intValue = Int(x, p); });
    IfPresent(v, "float", at, [&](const json& x, const std::string& p) { e.floatValue = Number(x, p); });
    IfPresent(v, "string", at, [&](const json& x, const std::string& p) { e.stringValue = String(x, p); });
    return e;
}

AnimationData ReadAnimation(const SkeletonData& d, std::string name, const json& v, const std::string& at) {
    if (name.empty()) Fail(at, "an animation name must not be empty");
    Object(v, at);
    OnlyKeys(v, at, {"duration", "loop", "events", "motion"});
    AnimationData a;
    a.name = std::move(name);
    std::string durationAt = Child(at, "duration");
    // Must be read before the events, whose times are checked against it. Zero is accepted, and
    // then an event can only be at time 0.
    a.duration = Number(Required(v, "duration", at), durationAt);
    if (a.duration < 0) Fail(durationAt, "must not be negative");
    IfPresent(v, "loop", at, [&](const json& x, const std::string& p) { a.loop = Bool(x, p); });
    IfPresent(v, "events", at, [&](const json& x, const std::string& p) {
        Array(x, p);
        for (std::size_t i = 0; i < x.size(); ++i) a.events.push_back(ReadEvent(x[i], Child(p, i), a.duration));
        // The file may list events in any order. A stable sort keeps events with equal times in
        // the order they were written.
        std::stable_sort(a.events.begin(), a.events.end(),
                         [](const EventData& l, const EventData& r) { return l.time < r.time; });
    });
    IfPresent(v, "motion", at, [&](const json& x, const std::string& p) { a.motion = ReadMotion(d, x, p); });
    return a;
}

// The order here is fixed by what refers to what: skins and motions need the slots, composed skins
// need the plain ones, and defaultSkin may name either sort. The order of the keys in the file
// does not matter.
void Read(SkeletonData& d, const json& root) {
    const std::string at;
    Object(root, at);
    OnlyKeys(root, at, {"slots", "skins", "composedSkins", "defaultSkin", "animations"});
    ReadSlots(d, Required(root, "slots", at), "/slots");
    IfPresent(root, "skins", at, [&](const json& x, const std::string& p) { ReadSkins(d, x, p); });
    IfPresent(root, "composedSkins", at, [&](const json& x, const std::string& p) { ReadComposedSkins(d, x, p); });
    IfPresent(root, "defaultSkin", at, [&](const json& x, const std::string& p) {
        d.defaultSkin = String(x, p);
        if (!d.defaultSkin.empty() && !d.FindSkin(d.defaultSkin)) Fail(p, "unknown skin \"" + d.defaultSkin + "\"");
    });
    const std::string animationsAt = "/animations";
    const json& animations = Object(Required(root, "animations", at), animationsAt);
    // The library's default objects iterate in sorted key order, so animations are stored by name
    // and not in file order.
    for (const auto& [name, value] : animations.items())
        d.animations.push_back(ReadAnimation(d, name, value, Child(animationsAt, name)));
}

}  // namespace

// Works in two stages with separate messages: syntax errors from the library, then content errors
// with a JSON pointer. Either way the caller gets null data and a text that starts with the file.
SkeletonLoad ParseSkeletonData(std::string_view text, std::string file, std::string name) {
    json root;
    try {
        root = json::parse(text.begin(), text.end());
    } catch (const json::parse_error& e) {
        std::string what = e.what();
        const auto tag = what.find("] ");  // drop the library's "[json.exception...]" tag
        // Keeps what follows the first "] ", or the whole message if there is no such tag.
        return {nullptr, file + ": bad JSON syntax: " + (tag == std::string::npos ? what : what.substr(tag + 2))};
    }
    auto data = std::make_shared<SkeletonData>();
    data->name = std::move(name);
    // Copied, not moved, because the error message below still needs it.
    data->file = file;
    try {
        Read(*data, root);
    } catch (const Failure& f) {
        // A failure at the root has an empty pointer and is shown as "/". The partly filled data
        // is dropped, so callers never see it.
        return {nullptr, file + " at " + (f.pointer.empty() ? std::string("/") : f.pointer) + ": " + f.what};
    }
    return {std::move(data), {}};
}

SkeletonLoad LoadSkeletonFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {nullptr, path + ": cannot open the file"};
    std::ostringstream text;
    text << in.rdbuf();
    // The name is the file name without folder or extension: "skeletons/bride.json" gives "bride".
    return ParseSkeletonData(text.str(), path, std::filesystem::path(path).stem().string());
}

}  // namespace engine
