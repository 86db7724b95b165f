#pragma once
// Codecs: how each field kind is read from data and rewritten when an object is cloned.
// Specialise Codec<T> for a new value type (e.g. a sprite read from its key).
#include <concepts>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/reflect/SceneEvent.h"
#include "engine/reflect/Value.h"
#include "engine/text/Enum.h"

namespace engine::reflect {

// Conversions of one value kind. Read fills `out` from data (returning false after Fail);
// Remap (optional) rewrites references when an object is cloned.
template <class T>
struct Codec;

template <>
struct Codec<bool> {
    static bool Read(const Value& v, bool& out);
};
template <>
struct Codec<std::string> {
    static bool Read(const Value& v, std::string& out);
};
template <>
struct Codec<Vec2> {
    static bool Read(const Value& v, Vec2& out);
};
template <>
struct Codec<Vec3> {
    static bool Read(const Value& v, Vec3& out);
};
template <>
struct Codec<Color> {
    static bool Read(const Value& v, Color& out);
};
template <>
struct Codec<SceneEvent> {
    static bool Read(const Value& v, SceneEvent& out);
    static void Remap(SceneEvent& e, const RefMap& map);
};

bool ReadInteger(const Value& v, std::int64_t& out, std::int64_t min, std::uint64_t max);

template <class T>
    requires(std::integral<T> && !std::same_as<T, bool>)
struct Codec<T> {
    static bool Read(const Value& v, T& out) {
        std::int64_t n = 0;
        if (!ReadInteger(v, n, std::int64_t(std::numeric_limits<T>::min()), std::uint64_t(std::numeric_limits<T>::max())))
            return false;
        out = static_cast<T>(n);
        return true;
    }
};

template <std::floating_point T>
struct Codec<T> {
    static bool Read(const Value& v, T& out) {
        if (!v.isNumber()) return v.Expected("a number");
        out = static_cast<T>(v.AsNumber());
        return true;
    }
};

// Enum names: a parser for member names, keyed by enum type.
using EnumParser = std::function<std::optional<std::int64_t>(std::string_view)>;
void RegisterEnumParser(std::type_index type, EnumParser parser);
const EnumParser* FindEnumParser(std::type_index type);
bool ReadEnum(const Value& v, std::int64_t& out, const EnumParser* parser, std::int64_t min, std::uint64_t max);

template <class E>
    requires std::is_enum_v<E>
struct Codec<E> {
    static bool Read(const Value& v, E& out) {
        using U = std::underlying_type_t<E>;
        std::int64_t n = 0;
        if (!ReadEnum(v, n, Parser(), std::int64_t(std::numeric_limits<U>::min()), std::uint64_t(std::numeric_limits<U>::max())))
            return false;
        out = static_cast<E>(static_cast<U>(n));
        return true;
    }
    static const EnumParser* Parser() {
        if constexpr (NamedEnum<E>) {
            static const EnumParser named = [](std::string_view s) -> std::optional<std::int64_t> {
                for (const auto& m : EnumMembers<E>())
                    if (m.name == s) return static_cast<std::int64_t>(m.value);
                return std::nullopt;
            };
            return &named;
        } else {
            return FindEnumParser(typeid(E));
        }
    }
};

// The object a "#id" names, as a T: a component id or an object id gives the object or its
// first T component.
template <class T>
T* Resolve(Object* target) {
    if (!target) return nullptr;
    // The usual case, a "#id" of exactly this type, needs no walk of the class hierarchy.
    if (typeid(*target) == typeid(T)) return static_cast<T*>(target);
    if (auto* t = dynamic_cast<T*>(target)) return t;
    if constexpr (std::is_same_v<T, GameObject>) {
        if (auto* c = dynamic_cast<Component*>(target)) return &c->gameObject();
    } else if constexpr (std::is_base_of_v<Component, T>) {
        if (auto* go = dynamic_cast<GameObject*>(target)) return go->GetComponent<T>();
        if (auto* c = dynamic_cast<Component*>(target)) return c->gameObject().GetComponent<T>();
    }
    return nullptr;
}
std::string ShortTypeName(std::type_index type);

template <class T>
struct Codec<Ref<T>> {
    static bool Read(const Value& v, Ref<T>& out) {
        out = nullptr;
        if (v.isNull()) return true;
        if (v.kind() != Value::Kind::String) return v.Expected("\"#id\"");
        v.DeferRef(&out, [](void* slot, Object* o) { return Assign(*static_cast<Ref<T>*>(slot), o); }, typeid(T));
        return true;
    }
    static void Remap(Ref<T>& r, const RefMap& map) {
        if (Object* n = map.Find(r.id())) r = Ref<T>(dynamic_cast<T*>(n));
    }
    static bool Assign(Ref<T>& out, Object* o) {
        T* t = Resolve<T>(o);
        out = Ref<T>(t);
        return t != nullptr;
    }
};

template <class T>
concept Remappable = requires(T& t, const RefMap& m) { Codec<T>::Remap(t, m); };

template <class T>
struct Codec<std::vector<T>> {
    static bool Read(const Value& v, std::vector<T>& out) {
        if (v.kind() != Value::Kind::Array) return v.Expected("a list");
        out.clear();
        out.resize(v.size());  // sized first: deferred references point into the elements
        bool ok = true;
        for (std::size_t i = 0; i < out.size(); ++i) {
            Value e = v.At(i);
            ok = ReadElement(e, out[i]) && ok;
        }
        return ok;
    }
    static void Remap(std::vector<T>& list, const RefMap& map)
        requires Remappable<T>
    {
        for (auto& e : list) Codec<T>::Remap(e, map);
    }

private:
    static bool ReadElement(const Value& e, T& slot) {
        if constexpr (std::is_same_v<T, bool>) {
            bool b = false;  // vector<bool> has no addressable elements
            if (!Codec<bool>::Read(e, b)) return false;
            slot = b;
            return true;
        } else {
            return Codec<T>::Read(e, slot);
        }
    }
};

// A registered record (a plain serialisable struct), read member by member.
bool ReadRecord(const Value& v, void* record, std::type_index type);
void RemapRecord(void* record, std::type_index type, const RefMap& map);

template <class T>
struct IsSmartPointer : std::false_type {};
template <class T>
struct IsSmartPointer<std::shared_ptr<T>> : std::true_type {};
template <class T>
struct IsSmartPointer<std::unique_ptr<T>> : std::true_type {};

// Any other copyable struct: whether it is registered is checked when data is read.
template <class T>
concept RecordType = std::is_class_v<T> && std::is_default_constructible_v<T> && std::is_copy_assignable_v<T> &&
                     !std::is_base_of_v<Object, T> && !IsSmartPointer<T>::value;

template <RecordType T>
struct Codec<T> {
    static bool Read(const Value& v, T& out) { return ReadRecord(v, &out, typeid(T)); }
    static void Remap(T& r, const RefMap& map) { RemapRecord(&r, typeid(T), map); }
};

template <class T>
concept Readable = requires(const Value& v, T& t) {
    { Codec<T>::Read(v, t) } -> std::same_as<bool>;
};

}  // namespace engine::reflect
