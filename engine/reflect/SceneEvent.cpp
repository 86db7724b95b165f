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

const reflect::TypeInfo* TypeOf(Object& o) { return reflect::Registry::Find(typeid(o)); }

// The operation `method` on the target; a scene object without it lends the first of its
// components that has it.
Resolved FindOp(Object& target, std::string_view method, bool withArg) {
    Resolved r;
    if (const reflect::TypeInfo* type = TypeOf(target); type && (r.op = type->FindOp(method, withArg))) {
        r.target = &target;
        return r;
    }
    if (typeid(target) == typeid(GameObject)) {  // GameObject is final: no hierarchy walk
        for (auto& c : static_cast<GameObject&>(target).components()) {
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

namespace {

// The members of one call; false when the call is malformed (see ReportCall).
struct CallNodes {
    const json::Node* target = nullptr;
    const json::Node* method = nullptr;
    const json::Node* arg = nullptr;
};

bool Split(const json::Node& call, CallNodes& out) {
    if (call.type != json::Type::Object) return false;
    for (const json::Member& m : call) {
        if (m.key == "target") out.target = &m.value;
        else if (m.key == "method") out.method = &m.value;
        else if (m.key == "arg") out.arg = &m.value;
        else return false;
    }
    return out.target && out.target->type == json::Type::String && out.method &&
           out.method->type == json::Type::String;
}

// Logs what is wrong with a call Split refused.
void ReportCall(const Value& c) {
    if (c.kind() != Value::Kind::Object) {
        c.Expected("a call {\"target\": \"#id\", \"method\": name}");
        return;
    }
    bool hasTarget = false, hasMethod = false;
    c.ForEachMember([&](std::string_view key, const Value& m) {
        if (key == "target") {
            hasTarget = true;
            if (m.kind() != Value::Kind::String) m.Expected("\"#id\"");
        } else if (key == "method") {
            hasMethod = true;
            if (m.kind() != Value::Kind::String) m.Expected("an operation name");
        } else if (key != "arg") {
            m.Fail("unknown member \"" + std::string(key) + "\" of a call");
        }
    });
    if (!hasTarget || !hasMethod) c.Fail("a call needs \"target\" and \"method\"");
}

// The target's type, and so the operation and its argument's kind, is known only once every
// object exists: runs then, over the whole list. Malformed calls are reported here too, so that
// each call is looked at once. A call that cannot be made is logged and left out; the rest of
// the event and of the scene still load.
void ResolveCalls(void* slots, const Value& list) {
    auto& calls = *static_cast<std::vector<SceneEvent::Call>*>(slots);
    Reader& reader = list.reader();
    Reader::SoftProblems soft(reader);
    const json::Node& items = Reader::Node(list);
    for (std::uint32_t i = 0; i < items.size; ++i) {
        CallNodes call;
        if (!Split(items.items[i], call)) {
            ReportCall(list.At(i));
            continue;
        }
        Object* target = reader.FindRef(*call.target);
        if (!target) continue;
        Resolved r = ResolveCall(*target, call.method->string(), call.arg != nullptr);
        if (!r.op) {
            reader.Fail(*call.method, r.error);
            continue;
        }
        SceneEvent::Call& slot = calls[i];
        const int before = reader.softProblems();  // an object argument is checked at once, here
        if (call.arg && (!r.op->parse(reader.At(*call.arg), slot.arg) || reader.softProblems() != before)) continue;
        slot.target = Ref<Object>(r.target);
        slot.op = r.op;
    }
}

}  // namespace

bool Codec<SceneEvent>::Read(const Value& v, SceneEvent& out) {
    out.calls_.clear();
    if (v.isNull()) return true;
    if (v.kind() != Value::Kind::Array) return v.Expected("a list of calls {\"target\", \"method\", \"arg\"}");
    out.calls_.resize(v.size());
    if (v.size()) v.Defer(&out.calls_, &ResolveCalls);
    return true;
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
