/*
 * Reads parsed data into typed fields, reporting a mismatch through the Value it was found in and
 * returning false. The vector and colour codecs share ReadFloats, while integers and enum numbers
 * share the range check in ReadInteger. Records and event arguments build on these, looking up
 * fields in the Registry or choosing by ArgKind. Object references are not resolved during the
 * read: their slot is handed to DeferRef and filled later.
 */
#include "engine/reflect/Codec.h"

#include "engine/reflect/Reader.h"
#include "engine/reflect/Reflect.h"

namespace engine::reflect {
namespace {

// [x, y(, z, w)] or {"x": .., "y": ..}: `names` lists the members in order; the first `need`
// are required, the others keep their defaults.
bool ReadFloats(const Value& v, float* out[], const char* const names[], std::size_t count, std::size_t need,
                std::string_view what) {
    if (v.kind() == Value::Kind::Array) {
        const json::Node& list = Reader::Node(v);  // the common form, read without views
        // A vector with need 2 and count 3 takes two or three numbers; one or four are refused.
        if (list.size < need || list.size > count) return v.Expected(what);
        for (std::uint32_t i = 0; i < list.size; ++i) {
            const json::Node& e = list.items[i];
            // May have written some slots before a later element fails, so callers pass the
            // members of a local and copy it out only on success.
            if (e.type == json::Type::Int) *out[i] = static_cast<float>(e.integer);
            else if (e.type == json::Type::Float) *out[i] = static_cast<float>(e.number);
            else return v.At(i).Expected("a number");
        }
        return true;
    }
    if (v.kind() != Value::Kind::Object) return v.Expected(what);
    bool ok = true;
    std::size_t seen = 0;
    v.ForEachMember([&](std::string_view key, const Value& m) {
        for (std::size_t i = 0; i < count; ++i) {
            if (key != names[i]) continue;
            if (!m.isNumber()) ok = m.Expected("a number");
            else *out[i] = static_cast<float>(m.AsNumber());
            if (i < need) ++seen;
            return;
        }
        ok = m.Fail("unknown member \"" + std::string(key) + "\" of " + std::string(what));
    });
    // Reported only if nothing else failed, so a bad member does not bring a second message.
    if (ok && seen < need) return v.Fail("missing members of " + std::string(what));
    return ok;
}

// Returns -1 for anything that is not a hex digit, which callers must test before combining
// digits.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

bool Codec<bool>::Read(const Value& v, bool& out) {
    if (v.kind() != Value::Kind::Bool) return v.Expected("true or false");
    out = v.AsBool();
    return true;
}

bool Codec<std::string>::Read(const Value& v, std::string& out) {
    if (v.kind() != Value::Kind::String) return v.Expected("a string");
    out = std::string(v.AsString());
    return true;
}

bool Codec<Vec2>::Read(const Value& v, Vec2& out) {
    static const char* const names[] = {"x", "y"};
    // Both members are required, so the starting value never shows through in a successful read.
    Vec2 r = out;
    float* slots[] = {&r.x, &r.y};
    if (!ReadFloats(v, slots, names, 2, 2, "a 2D vector [x, y]")) return false;
    out = r;
    return true;
}

bool Codec<Vec3>::Read(const Value& v, Vec3& out) {
    static const char* const names[] = {"x", "y", "z"};
    // Starts from a default Vec3, not from out: [1, 2] gives the default z and not the one the
    // field held before.
    Vec3 r;
    float* slots[] = {&r.x, &r.y, &r.z};
    if (!ReadFloats(v, slots, names, 3, 2, "a vector [x, y, z]")) return false;
    out = r;
    return true;
}

// [r, g, b(, a)], {"r": .., "g": .., "b": .., "a": ..} or "#RRGGBB" / "#RRGGBBAA".
bool Codec<Color>::Read(const Value& v, Color& out) {
    if (v.kind() == Value::Kind::String) {
        std::string_view s = v.AsString();
        if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return v.Fail("expected a colour \"#RRGGBB(AA)\"");
        float c[4] = {1, 1, 1, 1};
        // Runs three times for "#RRGGBB" and four times for "#RRGGBBAA"; in the short form alpha
        // keeps the 1 set above.
        for (std::size_t i = 0; i * 2 + 1 < s.size(); ++i) {
            int hi = HexDigit(s[1 + i * 2]), lo = HexDigit(s[2 + i * 2]);
            if (hi < 0 || lo < 0) return v.Fail("expected a colour \"#RRGGBB(AA)\"");
            // The digits "80" give 8 * 16 + 0 = 128, which becomes about 0.502.
            c[i] = float(hi * 16 + lo) / 255.0f;
        }
        out = {c[0], c[1], c[2], c[3]};
        return true;
    }
    static const char* const names[] = {"r", "g", "b", "a"};
    Color r;
    float* slots[] = {&r.r, &r.g, &r.b, &r.a};
    if (!ReadFloats(v, slots, names, 4, 3, "a colour [r, g, b, a]")) return false;
    out = r;
    return true;
}

// Accepts a number written with a fraction part if it is whole, so 3.0 reads as 3 and 2.5 is
// refused. Leaves out untouched on failure.
bool ReadInteger(const Value& v, std::int64_t& out, std::int64_t min, std::uint64_t max) {
    if (v.kind() == Value::Kind::Number) {
        double d = v.AsNumber();
        if (d != static_cast<double>(static_cast<std::int64_t>(d))) return v.Expected("a whole number");
    } else if (v.kind() != Value::Kind::Integer) {
        return v.Expected("an integer");
    }
    std::int64_t n = v.AsInt();
    // max is unsigned so that the limit of a 64-bit unsigned type fits. Only a non-negative n is
    // cast for the comparison, since -1 would turn into a huge value; negatives are left to the
    // min test. For limits 0 and 255, 300 fails here and -1 fails against min.
    bool overMax = n >= 0 && static_cast<std::uint64_t>(n) > max;
    if (n < min || overMax) return v.Fail("the number " + std::to_string(n) + " is out of range");
    out = n;
    return true;
}

// A string goes through the parser, and min and max apply just to the number form. A null parser
// means the enum has no known names, so only numbers work.
bool ReadEnum(const Value& v, std::int64_t& out, const EnumParser* parser, std::int64_t min, std::uint64_t max) {
    if (v.kind() == Value::Kind::String) {
        if (!parser) return v.Fail("this enumeration has no member names; give a number");
        auto n = (*parser)(v.AsString());
        if (!n) return v.Fail("\"" + std::string(v.AsString()) + "\" is not a member name");
        out = *n;
        return true;
    }
    // Stricter than ReadInteger, which would let 2.0 through.
    if (v.kind() != Value::Kind::Integer) return v.Expected("a member name or number");
    return ReadInteger(v, out, min, max);
}

bool ReadRecord(const Value& v, void* record, std::type_index type) {
    const TypeInfo* info = Registry::Find(type);
    if (!info) return v.Fail("the record type " + ShortTypeName(type) + " is not registered");
    if (v.kind() != Value::Kind::Object) return v.Expected("an object with the fields of " + info->name());
    bool ok = true;
    // Goes on after a failure so that one read reports every bad field. The field is read before
    // being combined with ok, as the other order would skip it after the first error. Fields
    // absent from the data keep the values the record already has.
    v.ForEachMember([&](std::string_view key, const Value& m) {
        if (key == "$type") return;
        const FieldInfo* f = info->FindField(key);
        if (!f) ok = m.Fail("unknown field \"" + std::string(key) + "\" of " + info->name());
        else ok = f->read(record, m) && ok;
    });
    return ok;
}

void RemapRecord(void* record, std::type_index type, const RefMap& map) {
    // An unregistered type is passed over silently, leaving its references as they were; a field
    // without a remap function is skipped too.
    if (const TypeInfo* info = Registry::Find(type))
        for (const FieldInfo& f : info->fields())
            if (f.remap) f.remap(record, map);
}

namespace detail {

// Reads one event argument as the type its kind calls for. On success out holds that type, even if
// the data was written differently: a whole number for a Float argument is stored as a
// floating-point value.
bool ParseArg(const Value& v, Arg& out, ArgKind kind, const EnumParser* enumParser, std::type_index objectType,
              AssignRef assignObject) {
    switch (kind) {
        case ArgKind::None: return true;
        case ArgKind::Bool: {
            bool b = false;
            if (!Codec<bool>::Read(v, b)) return false;
            out = b;
            return true;
        }
        case ArgKind::Int: {
            std::int64_t n = 0;
            // No narrowing here: the argument is kept as 64 bits, so the full range is allowed.
            if (!ReadInteger(v, n, std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max()))
                return false;
            out = n;
            return true;
        }
        case ArgKind::Float:
            if (!v.isNumber()) return v.Expected("a number");
            out = v.AsNumber();
            return true;
        case ArgKind::String:
            if (v.kind() != Value::Kind::String) return v.Expected("a string");
            out = std::string(v.AsString());
            return true;
        case ArgKind::Enum: {
            std::int64_t n = 0;
            if (!ReadEnum(v, n, enumParser, std::numeric_limits<std::int64_t>::min(),
                          std::numeric_limits<std::int64_t>::max()))
                return false;
            out = n;
            return true;
        }
        case ArgKind::Object:
            // Set before anything else, so null data leaves an empty reference and the deferred
            // assignment finds a Ref<Object> in place.
            out = Ref<Object>();
            if (v.isNull()) return true;
            if (v.kind() != Value::Kind::String) return v.Expected("\"#id\"");
            // The address of out is kept for later, so the Arg must stay alive and must not move
            // until the reference is resolved.
            v.DeferRef(&out, assignObject, objectType);
            return true;
    }
    return false;
}

}  // namespace detail
}  // namespace engine::reflect
