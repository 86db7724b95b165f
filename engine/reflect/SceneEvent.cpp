#include "engine/reflect/SceneEvent.h"

#include "engine/core/Log.h"
#include "engine/reflect/Reader.h"

namespace engine {
namespace {

struct Resolved {
    Object* target = nullptr;
    const reflect::OpInfo* op = nullptr;
    std::string error;
};

const reflect::TypeInfo* TypeOf(Object& o) {
    if (dynamic_cast<GameObject*>(&o)) return reflect::Registry::Find(typeid(GameObject));
    return reflect::Registry::Find(typeid(o));
}

// The operation `method` on the target; a scene object without it lends the first of its
// components that has it.
Resolved FindOp(Object& target, std::string_view method, bool withArg) {
    Resolved r;
    if (const reflect::TypeInfo* type = TypeOf(target); type && (r.op = type->FindOp(method, withArg))) {
        r.target = &target;
        return r;
    }
    if (auto* go = dynamic_cast<GameObject*>(&target)) {
        for (auto& c : go->components()) {
            const reflect::TypeInfo* ct = reflect::Registry::Find(*c);
            if (ct && (r.op = ct->FindOp(method, withArg))) {
                r.target = c.get();
                return r;
            }
        }
    }
    return r;
}

Resolved ResolveCall(Object& target, std::string_view method, bool withArg) {
    Resolved r = FindOp(target, method, withArg);
    if (r.op) return r;
    const reflect::TypeInfo* type = TypeOf(target);
    std::string where = type ? type->name() : reflect::ShortTypeName(typeid(target));
    if (FindOp(target, method, !withArg).op)
        r.error = "the operation \"" + std::string(method) + "\" of " + where +
                  (withArg ? " takes no argument" : " needs an argument");
    else
        r.error = "unknown operation \"" + std::string(method) + "\" on " + where;
    return r;
}

bool ArgMatches(reflect::ArgKind kind, reflect::Arg& arg) {
    using K = reflect::ArgKind;
    switch (kind) {
        case K::None: return std::holds_alternative<std::monostate>(arg);
        case K::Bool: return std::holds_alternative<bool>(arg);
        case K::Int:
        case K::Enum: return std::holds_alternative<std::int64_t>(arg);
        case K::Float:
            if (auto* n = std::get_if<std::int64_t>(&arg)) arg = static_cast<double>(*n);
            return std::holds_alternative<double>(arg);
        case K::String: return std::holds_alternative<std::string>(arg);
        case K::Object: return std::holds_alternative<Ref<Object>>(arg);
    }
    return false;
}

}  // namespace

void SceneEvent::Invoke() const {
    for (std::size_t i = 0; i < calls_.size(); ++i) {
        Call call = calls_[i];  // a call may change this event
        if (Object* target = call.target.get(); target && call.op) call.op->invoke(*target, call.arg);
    }
    listeners_.Invoke();
}

bool SceneEvent::AddPersistentCall(Ref<Object> target, std::string_view method, reflect::Arg arg) {
    Object* t = target.get();
    if (!t) {
        log::Error("SceneEvent: a call to \"" + std::string(method) + "\" has no target");
        return false;
    }
    Resolved r = ResolveCall(*t, method, !std::holds_alternative<std::monostate>(arg));
    if (!r.op) {
        log::Error("SceneEvent: " + r.error);
        return false;
    }
    if (!ArgMatches(r.op->argKind, arg)) {
        log::Error("SceneEvent: the argument of \"" + std::string(method) + "\" has the wrong kind");
        return false;
    }
    calls_.push_back({Ref<Object>(r.target), r.op, std::move(arg)});
    return true;
}

namespace reflect {

bool Codec<SceneEvent>::Read(const Value& v, SceneEvent& out) {
    out.calls_.clear();
    if (v.isNull()) return true;
    if (v.kind() != Value::Kind::Array) return v.Expected("a list of calls {\"target\", \"method\", \"arg\"}");
    out.calls_.resize(v.size());
    bool ok = true;
    for (std::size_t i = 0; i < v.size(); ++i) {
        Value c = v.At(i);
        if (c.kind() != Value::Kind::Object) {
            ok = c.Expected("a call {\"target\": \"#id\", \"method\": name}");
            continue;
        }
        bool hasTarget = false, hasMethod = false, fine = true;
        c.ForEachMember([&](std::string_view key, const Value& m) {
            if (key == "target") {
                hasTarget = true;
                if (m.kind() != Value::Kind::String) fine = m.Expected("\"#id\"");
            } else if (key == "method") {
                hasMethod = true;
                if (m.kind() != Value::Kind::String) fine = m.Expected("an operation name");
            } else if (key != "arg") {
                fine = m.Fail("unknown member \"" + std::string(key) + "\" of a call");
            }
        });
        if (!hasTarget || !hasMethod) fine = c.Fail("a call needs \"target\" and \"method\"");
        if (!fine) {
            ok = false;
            continue;
        }
        // The target's type, and so the operation and its argument's kind, is known only once
        // every object exists.
        c.Defer([&out, i](const Value& call) {
            Value t = call.Member("target");
            Object* target = call.reader().FindRef(Reader::Node(t));
            if (!target) return;
            Value m = call.Member("method");
            bool withArg = call.Has("arg");
            Resolved r = ResolveCall(*target, m.AsString(), withArg);
            if (!r.op) {
                m.Fail(r.error);
                return;
            }
            SceneEvent::Call& slot = out.calls_[i];
            if (withArg && !r.op->parse(call.Member("arg"), slot.arg)) return;
            slot.target = Ref<Object>(r.target);
            slot.op = r.op;
        });
    }
    return ok;
}

void Codec<SceneEvent>::Remap(SceneEvent& e, const RefMap& map) {
    for (auto& call : e.calls_) {
        if (Object* n = map.Find(call.target.id())) call.target = Ref<Object>(n);
        if (auto* r = std::get_if<Ref<Object>>(&call.arg))
            if (Object* n = map.Find(r->id())) *r = Ref<Object>(n);
    }
}

}  // namespace reflect
}  // namespace engine
