/*
 * Keeps the tables of registered types and enum parsers, and answers lookups by name, by type or
 * by type_info address. Registration stores only a type's own fields and operations; the first
 * query that needs inherited ones runs Flatten, which merges them with the base's finished lists
 * and caches the result. A type and its bases must therefore be fully registered before that first
 * query.
 */
#include <cxxabi.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/reflect/Names.h"
#include "engine/reflect/Reflect.h"

namespace engine::reflect {
namespace {

// Transparent, so byName can be searched with a string_view without building a std::string.
struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

struct Tables {
    std::deque<TypeInfo> types;  // stable addresses
    std::unordered_map<std::string, TypeInfo*, NameHash, std::equal_to<>> byName;
    std::unordered_map<std::type_index, TypeInfo*> byType;
    // In front of byType, misses too: one type may have several type_info objects across
    // libraries, but the same type_info is always the same type. Direct-mapped by its address:
    // scene events and clones look up the type of every component they pass.
    struct Recent {
        const std::type_info* key = nullptr;
        const TypeInfo* info = nullptr;
    };
    std::array<Recent, 256> byAddress;
    std::unordered_map<std::type_index, EnumParser> enums;
};

// The top 8 bits of the 64-bit product give a slot from 0 to 255, so the shift must change
// together with the size of byAddress.
std::size_t AddressSlot(const std::type_info& type) {
    return static_cast<std::size_t>((reinterpret_cast<std::uintptr_t>(&type) * 0x9E3779B97F4A7C15ull) >> 56);
}

// Built on first use, because registrations run from static initialisers whose order across source
// files is not fixed.
Tables& tables() {
    static Tables t;
    return t;
}

}  // namespace

std::string ShortTypeName(std::type_index type) {
    int status = 0;
    // The demangler allocates with malloc, hence std::free. If it fails, the mangled name is used.
    std::unique_ptr<char, void (*)(void*)> full(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && full ? full.get() : type.name();
    auto colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

TypeInfo& Registry::Add(std::string name, std::type_index type) {
    Tables& t = tables();
    // A type looked up before its registration left a cached null, which would go on hiding it.
    t.byAddress.fill({});
    TypeInfo& info = t.types.emplace_back();
    info.name_ = name;
    info.type_ = type;
    // The first type keeps the name; the later one can still be found by its type.
    if (!t.byName.emplace(name, &info).second)
        log::Error("reflection: two types are registered as '" + name + "'; the second is ignored");
    t.byType.emplace(type, &info);
    return info;
}

const TypeInfo* Registry::Find(std::string_view name) {
    auto& m = tables().byName;
    auto it = m.find(name);
    return it == m.end() ? nullptr : it->second;
}

const TypeInfo* Registry::Find(std::type_index type) {
    Tables& t = tables();
    auto it = t.byType.find(type);
    return it == t.byType.end() ? nullptr : it->second;
}

const TypeInfo* Registry::Find(const std::type_info& type) {
    Tables::Recent& recent = tables().byAddress[AddressSlot(type)];
    // The explicit type_index picks the map overload; passing `type` itself would call this
    // function again.
    if (recent.key != &type) recent = {&type, Find(std::type_index(type))};
    return recent.info;
}

std::vector<const TypeInfo*> Registry::All() {
    std::vector<const TypeInfo*> out;
    for (auto& t : tables().types) out.push_back(&t);
    return out;
}

void RegisterEnumParser(std::type_index type, EnumParser parser) { tables().enums[type] = std::move(parser); }

const EnumParser* FindEnumParser(std::type_index type) {
    auto& m = tables().enums;
    auto it = m.find(type);
    return it == m.end() ? nullptr : &it->second;
}

const TypeInfo* TypeInfo::base() const {
    Flatten();
    return base_;
}

// Runs once per type: whatever is registered after it has run does not reach the cached lists.
void TypeInfo::Flatten() const {
    if (flat_) return;
    flat_ = true;
    if (baseType_) {
        base_ = Registry::Find(*baseType_);
        if (!base_) log::Error("reflection: the base of '" + name_ + "' is not registered");
    }
    if (base_) {
        // Base fields act on the base part of this type's object.
        for (const FieldInfo& f : base_->fields()) {
            FieldInfo g{f.name, {}, {}, {}};
            g.read = [up = toBase_, r = f.read](void* self, const Value& v) { return r(up(self), v); };
            // Both pointers are to the derived type, so both are shifted to the base part. The
            // const_cast only fits toBase_'s signature.
            g.copy = [up = toBase_, c = f.copy](void* self, const void* src) {
                c(up(self), up(const_cast<void*>(src)));
            };
            if (f.remap) g.remap = [up = toBase_, m = f.remap](void* self, const RefMap& map) { m(up(self), map); };
            fields_.push_back(std::move(g));
        }
        // Filled by now, since the fields() call above flattened the base.
        ops_ = base_->ops_;
    }
    for (const FieldInfo& f : ownFields_) {
        auto same = [&](const FieldInfo& g) { return g.name == f.name; };
        std::erase_if(fields_, same);  // a derived type may re-register a name
        fields_.push_back(f);
    }
    for (const OpInfo& op : ownOps_) {
        // An operation replaces an inherited one only if both take an argument or neither does: a
        // derived Nudge(float) drops the base's Nudge(int) but keeps its Nudge().
        std::erase_if(ops_, [&](const OpInfo* o) { return o->name == op.name && (o->argKind == ArgKind::None) == (op.argKind == ArgKind::None); });
        // Points into ownOps_, which must not grow afterwards.
        ops_.push_back(&op);
    }
}

const std::vector<FieldInfo>& TypeInfo::fields() const {
    Flatten();
    return fields_;
}

const FieldInfo* TypeInfo::FindField(std::string_view name) const {
    for (const FieldInfo& f : fields())
        if (SameName(f.name, name)) return &f;
    return nullptr;
}

const OpInfo* TypeInfo::FindOp(std::string_view name, bool withArg) const {
    Flatten();
    for (const OpInfo* op : ops_)
        if (SameName(op->name, name) && (op->argKind != ArgKind::None) == withArg) return op;
    return nullptr;
}

bool TypeInfo::HasOp(std::string_view name) const { return FindOp(name, false) || FindOp(name, true); }

bool TypeInfo::IsA(const TypeInfo& other) const {
    for (const TypeInfo* t = this; t; t = t->base())
        if (t == &other) return true;
    return false;
}

}  // namespace engine::reflect
