#pragma once
// Reflection registry: each component or record type registers its serialisable fields and the
// operations scene events may call, once, in its own .cpp (libraries are shared, so static
// registration is never dropped):
//
//   #include "engine/reflect/Reflect.h"
//   namespace game {
//   VORN_REFLECT(DragDrop) {
//       r.Field("scaleBonus", &DragDrop::scaleBonus);        // float
//       r.Field("ListTargetPos", &DragDrop::ListTargetPos);  // std::vector<Ref<DragDropRightPos>>
//       r.Field("actionCompleted", &DragDrop::actionCompleted);  // SceneEvent
//       r.Op("SetReadyForStart", &DragDrop::SetReadyForStart);    // zero or one argument
//   }
//   VORN_REFLECT(Level56Girl) {
//       r.Base<DragDrop>();  // fields and operations of a registered base; a component without
//                            // an explicit base inherits Behaviour's (or Component's)
//       r.Op("SetReasonLose", static_cast<void (LevelLoader::*)(WordIDs)>(&LevelLoader::SetReasonLose));
//       r.Op("Nudge", [](Level56Girl& self, float by) { self.Nudge(by); });  // or a lambda
//   }
//   VORN_REFLECT(LevelStep) { r.Field("isCompleted", &LevelStep::isCompleted); }  // a record
//   }  // namespace game
//
// The data name is the type name without its namespace (VORN_REFLECT_AS(T, "Name") to choose
// one). One name may carry a zero-argument and a one-argument operation (overloads).
//
// Field kinds: bool, every integer type, float, double, std::string, enums, Vec2, Vec3, Color,
// Ref<T> to objects or components ("#id"), std::vector of any of these, registered records,
// SceneEvent; engine/resources adds templates and settings records by resource name. Another
// value type becomes a field kind by specialising engine::reflect::Codec<T> (engine/reflect/Codec.h).
// Operation arguments: bool, integers, float, double, std::string (or string_view / const&),
// enums, Ref<T> or T* to objects or components.
//
// Enums read a member name or a number. Names come from engine::EnumNames<E> when the enum has
// that table, else from a parser registered for it:
//   VORN_REFLECT_ENUM(VornToolKit::WordIDs, VornToolKit::TryParseWordIDs);
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/reflect/Codec.h"

namespace engine::reflect {

class TypeInfo;

struct FieldInfo {
    std::string name;
    std::function<bool(void* self, const Value&)> read;
    std::function<void(void* self, const void* source)> copy;
    std::function<void(void* self, const RefMap&)> remap;  // empty when the field holds no refs
};

enum class ArgKind { None, Bool, Int, Float, String, Enum, Object };

struct OpInfo {
    std::string name;
    ArgKind argKind = ArgKind::None;
    std::string argType;  // for messages
    // Reads the constant argument of a call from data.
    std::function<bool(const Value&, Arg&)> parse;
    std::function<void(Object& target, const Arg&)> invoke;
    const TypeInfo* owner = nullptr;
};

class TypeInfo {
public:
    const std::string& name() const { return name_; }
    std::type_index type() const { return type_; }
    bool isComponent() const { return create_ != nullptr; }
    const TypeInfo* base() const;
    // This type's and its bases' fields and operations (names resolved once, then cached).
    const FieldInfo* FindField(std::string_view name) const;
    const OpInfo* FindOp(std::string_view name, bool withArg) const;
    bool HasOp(std::string_view name) const;
    const std::vector<FieldInfo>& fields() const;  // flattened, bases first
    std::unique_ptr<Component> Create() const { return create_(); }
    bool isRecord() const { return static_cast<bool>(newRecord_); }
    // A default-constructed record of this type.
    std::shared_ptr<void> NewRecord() const { return newRecord_(); }
    // The component as a pointer to this type (for fields), from a component of this type.
    void* Self(Component& c) const { return self_(c); }
    bool IsA(const TypeInfo& other) const;

private:
    template <class T>
    friend class TypeBuilder;
    template <class T>
    friend struct AutoRegister;
    friend class Registry;
    void Flatten() const;

    std::string name_;
    std::type_index type_ = typeid(void);
    std::optional<std::type_index> baseType_;
    std::function<void*(void*)> toBase_;  // this type's pointer to its base's
    std::unique_ptr<Component> (*create_)() = nullptr;
    void* (*self_)(Component&) = nullptr;
    std::function<std::shared_ptr<void>()> newRecord_;
    std::vector<FieldInfo> ownFields_;
    std::vector<OpInfo> ownOps_;
    mutable bool flat_ = false;
    mutable const TypeInfo* base_ = nullptr;
    mutable std::vector<FieldInfo> fields_;
    mutable std::vector<const OpInfo*> ops_;
};

class Registry {
public:
    static const TypeInfo* Find(std::string_view name);
    static const TypeInfo* Find(std::type_index type);
    static const TypeInfo* Find(const std::type_info& type);
    static const TypeInfo* Find(const Component& c) { return Find(typeid(c)); }
    static std::vector<const TypeInfo*> All();
    // Registration (used by VORN_REFLECT); a second type under a taken name is refused (logged).
    static TypeInfo& Add(std::string name, std::type_index type);
};

namespace detail {

template <class A>
using ArgOf = std::remove_cvref_t<A>;

template <class A>
struct ArgTraits;

template <>
struct ArgTraits<bool> {
    static constexpr ArgKind kind = ArgKind::Bool;
    static bool Get(const Arg& a) { return std::get<bool>(a); }
};
template <class A>
    requires(std::integral<A> && !std::same_as<A, bool>)
struct ArgTraits<A> {
    static constexpr ArgKind kind = ArgKind::Int;
    static A Get(const Arg& a) { return static_cast<A>(std::get<std::int64_t>(a)); }
};
template <std::floating_point A>
struct ArgTraits<A> {
    static constexpr ArgKind kind = ArgKind::Float;
    static A Get(const Arg& a) { return static_cast<A>(std::get<double>(a)); }
};
template <>
struct ArgTraits<std::string> {
    static constexpr ArgKind kind = ArgKind::String;
    static const std::string& Get(const Arg& a) { return std::get<std::string>(a); }
};
template <>
struct ArgTraits<std::string_view> {
    static constexpr ArgKind kind = ArgKind::String;
    static std::string_view Get(const Arg& a) { return std::get<std::string>(a); }
};
template <class E>
    requires std::is_enum_v<E>
struct ArgTraits<E> {
    static constexpr ArgKind kind = ArgKind::Enum;
    static E Get(const Arg& a) { return static_cast<E>(std::get<std::int64_t>(a)); }
};
template <class T>
struct ArgTraits<Ref<T>> {
    using Target = T;
    static constexpr ArgKind kind = ArgKind::Object;
    static Ref<T> Get(const Arg& a) { return Ref<T>(Resolve<T>(std::get<Ref<Object>>(a).get())); }
};
template <class T>
    requires std::is_base_of_v<Object, T>
struct ArgTraits<T*> {
    using Target = T;
    static constexpr ArgKind kind = ArgKind::Object;
    static T* Get(const Arg& a) { return Resolve<T>(std::get<Ref<Object>>(a).get()); }
};

// `assignObject` stores an object argument into the Arg it is given, if it is of the right type.
bool ParseArg(const Value& v, Arg& out, ArgKind kind, const EnumParser* enumParser, std::type_index objectType,
              AssignRef assignObject);

template <class A>
OpInfo MakeArg(OpInfo op) {
    using Tr = ArgTraits<ArgOf<A>>;
    op.argKind = Tr::kind;
    if constexpr (Tr::kind == ArgKind::Object) {
        using Target = typename Tr::Target;
        op.argType = ShortTypeName(typeid(Target));
        op.parse = [](const Value& v, Arg& out) {
            return ParseArg(v, out, ArgKind::Object, nullptr, typeid(Target), [](void* slot, Object* o) {
                if (!Resolve<Target>(o)) return false;
                *static_cast<Arg*>(slot) = Ref<Object>(o);
                return true;
            });
        };
    } else if constexpr (Tr::kind == ArgKind::Enum) {
        op.argType = ShortTypeName(typeid(ArgOf<A>));
        op.parse = [](const Value& v, Arg& out) {
            // Looked up on use: a parser may register after this operation.
            return ParseArg(v, out, ArgKind::Enum, Codec<ArgOf<A>>::Parser(), typeid(void), nullptr);
        };
    } else {
        op.parse = [](const Value& v, Arg& out) { return ParseArg(v, out, Tr::kind, nullptr, typeid(void), nullptr); };
    }
    return op;
}

// Callable shapes: R (C::*)() / R (C::*)(A) (const too), and lambdas (T&) / (T&, A).
template <class F>
struct CallableTraits : CallableTraits<decltype(&F::operator())> {};
template <class L, class R, class S>
struct CallableTraits<R (L::*)(S&) const> {
    static constexpr int arity = 0;
};
template <class L, class R, class S, class A>
struct CallableTraits<R (L::*)(S&, A) const> {
    static constexpr int arity = 1;
    using Arg = A;
};

}  // namespace detail

template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    template <class M>
    TypeBuilder& Field(std::string_view name, M T::*member) {
        static_assert(Readable<M>, "no Codec for this field type");
        FieldInfo f;
        f.name = std::string(name);
        f.read = [member](void* self, const Value& v) { return Codec<M>::Read(v, static_cast<T*>(self)->*member); };
        f.copy = [member](void* self, const void* src) {
            static_cast<T*>(self)->*member = static_cast<const T*>(src)->*member;
        };
        if constexpr (Remappable<M>)
            f.remap = [member](void* self, const RefMap& map) { Codec<M>::Remap(static_cast<T*>(self)->*member, map); };
        info_.ownFields_.push_back(std::move(f));
        return *this;
    }

    template <class B>
    TypeBuilder& Base() {
        static_assert(std::is_base_of_v<B, T> && !std::is_same_v<B, T>);
        info_.baseType_ = typeid(B);
        info_.toBase_ = [](void* p) -> void* { return static_cast<B*>(static_cast<T*>(p)); };
        return *this;
    }

    template <class R, class C>
    TypeBuilder& Op(std::string_view name, R (C::*fn)()) {
        return Add0(name, [fn](T& t) { (t.*fn)(); });
    }
    template <class R, class C>
    TypeBuilder& Op(std::string_view name, R (C::*fn)() const) {
        return Add0(name, [fn](T& t) { (t.*fn)(); });
    }
    template <class R, class C, class A>
    TypeBuilder& Op(std::string_view name, R (C::*fn)(A)) {
        return Add1<A>(name, [fn](T& t, const Arg& a) { (t.*fn)(detail::ArgTraits<detail::ArgOf<A>>::Get(a)); });
    }
    template <class R, class C, class A>
    TypeBuilder& Op(std::string_view name, R (C::*fn)(A) const) {
        return Add1<A>(name, [fn](T& t, const Arg& a) { (t.*fn)(detail::ArgTraits<detail::ArgOf<A>>::Get(a)); });
    }
    template <class F>
        requires(!std::is_member_function_pointer_v<F>)
    TypeBuilder& Op(std::string_view name, F fn) {
        using Tr = detail::CallableTraits<F>;
        if constexpr (Tr::arity == 0) {
            return Add0(name, [fn](T& t) { fn(t); });
        } else {
            using A = typename Tr::Arg;
            return Add1<A>(name, [fn](T& t, const Arg& a) { fn(t, detail::ArgTraits<detail::ArgOf<A>>::Get(a)); });
        }
    }

private:
    template <class G>
    TypeBuilder& Add0(std::string_view name, G call) {
        static_assert(std::is_base_of_v<Object, T>, "operations belong to objects and components");
        OpInfo op;
        op.name = std::string(name);
        op.invoke = [call](Object& o, const Arg&) {
            if (auto* t = dynamic_cast<T*>(&o)) call(*t);
        };
        return Push(std::move(op));
    }
    template <class A, class G>
    TypeBuilder& Add1(std::string_view name, G call) {
        static_assert(std::is_base_of_v<Object, T>, "operations belong to objects and components");
        OpInfo op;
        op.name = std::string(name);
        op.invoke = [call](Object& o, const Arg& a) {
            if (auto* t = dynamic_cast<T*>(&o)) call(*t, a);
        };
        return Push(detail::MakeArg<A>(std::move(op)));
    }
    TypeBuilder& Push(OpInfo op) {
        op.owner = &info_;
        info_.ownOps_.push_back(std::move(op));
        return *this;
    }

    TypeInfo& info_;
};

template <class T>
struct AutoRegister {
    AutoRegister(std::string_view spelled, void (*body)(TypeBuilder<T>&)) {
        TypeInfo& info = Registry::Add(ShortName(spelled), typeid(T));
        TypeBuilder<T> builder(info);
        if constexpr (std::is_base_of_v<Component, T> && !std::is_same_v<T, Component>) {
            if constexpr (std::is_default_constructible_v<T>)
                info.create_ = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
            info.self_ = [](Component& c) -> void* { return static_cast<T*>(&c); };
            if constexpr (std::is_base_of_v<Behaviour, T> && !std::is_same_v<T, Behaviour>)
                builder.template Base<Behaviour>();
            else if constexpr (!std::is_same_v<T, Behaviour>)
                builder.template Base<Component>();
        } else if constexpr (RecordType<T>) {
            info.newRecord_ = [] { return std::static_pointer_cast<void>(std::make_shared<T>()); };
        }
        body(builder);
    }
    static std::string ShortName(std::string_view spelled) {
        auto colon = spelled.rfind("::");
        return std::string(colon == std::string_view::npos ? spelled : spelled.substr(colon + 2));
    }
};

template <class E>
struct AutoEnum {
    template <class P>
    explicit AutoEnum(P parse) {
        RegisterEnumParser(typeid(E), [parse](std::string_view s) -> std::optional<std::int64_t> {
            if (auto v = parse(s)) return static_cast<std::int64_t>(*v);
            return std::nullopt;
        });
    }
};

}  // namespace engine::reflect

#define VORN_REFLECT_CAT2(a, b) a##b
#define VORN_REFLECT_CAT(a, b) VORN_REFLECT_CAT2(a, b)
#define VORN_REFLECT_AS(Type, Name)                                                                         \
    static void VORN_REFLECT_CAT(vornReflect_, __LINE__)(::engine::reflect::TypeBuilder<Type> & r);         \
    [[maybe_unused]] static const ::engine::reflect::AutoRegister<Type> VORN_REFLECT_CAT(vornReflectReg_, \
                                                                                         __LINE__)(       \
        Name, &VORN_REFLECT_CAT(vornReflect_, __LINE__));                                                   \
    static void VORN_REFLECT_CAT(vornReflect_, __LINE__)([[maybe_unused]] ::engine::reflect::TypeBuilder<Type> & r)
#define VORN_REFLECT(Type) VORN_REFLECT_AS(Type, #Type)
#define VORN_REFLECT_ENUM(Enum, parse)                                                                         \
    [[maybe_unused]] static const ::engine::reflect::AutoEnum<Enum> VORN_REFLECT_CAT(vornReflectEnum_, __LINE__)( \
        [](std::string_view s) { return parse(s); })
