#include "engine/reflect/Plan.h"

#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

namespace engine::reflect {
namespace {

class Compiler {
public:
    explicit Compiler(IdTable& ids) : ids_(ids) {}

    bool Objects(const Value& list, std::vector<PlanObject>& out) {
        if (list.kind() != Value::Kind::Array) return list.Expected("a list of objects");
        out.resize(list.size());
        bool ok = true;
        for (std::size_t i = 0; i < list.size(); ++i) ok = Object(list.At(i), out[i]) && ok;
        return ok;
    }

private:
    bool Object(const Value& v, PlanObject& o) {
        if (v.kind() != Value::Kind::Object) return v.Expected("an object");
        bool ok = true;
        v.ForEachMember([&](std::string_view key, const Value& m) {
            if (key == "id") ok = Id(m, o.id) && ok;
            else if (key == "name") ok = Text(m, o.name) && ok;
            else if (key == "tag") ok = Text(m, o.tag) && ok;
            else if (key == "active") ok = Codec<bool>::Read(m, o.active) && ok;
            else if (key == "transform") ok = Transform(m, o) && ok;
            else if (key == "components") ok = Components(m, o.components) && ok;
            else if (key == "children") ok = Objects(m, o.children) && ok;
            else ok = m.Fail("unknown member \"" + std::string(key) + "\" of an object") && ok;
        });
        return ok;
    }

    static bool Text(const Value& v, std::string_view& out) {
        if (v.kind() != Value::Kind::String) return v.Expected("a string");
        out = v.AsString();
        return true;
    }

    bool Id(const Value& v, int& slot) {
        if (v.kind() != Value::Kind::String) return v.Expected("an id");
        std::string_view id = v.AsString();
        if (id.empty() || id[0] == '#') return v.Fail("an id is a non-empty name without '#'");
        auto [it, fresh] = ids_.emplace(id, static_cast<int>(ids_.size()));
        if (!fresh) return v.Fail("the id \"" + std::string(id) + "\" is used twice");
        slot = it->second;
        return true;
    }

    bool Transform(const Value& v, PlanObject& o) {
        if (v.kind() != Value::Kind::Object) return v.Expected("{\"position\", \"rotation\", \"scale\"}");
        bool ok = true;
        v.ForEachMember([&](std::string_view key, const Value& m) {
            if (key == "position") {
                ok = Codec<Vec3>::Read(m, o.position) && ok;
            } else if (key == "rotation") {
                if (m.isNumber()) o.euler = {0, 0, static_cast<float>(m.AsNumber())};  // degrees about z
                else ok = Codec<Vec3>::Read(m, o.euler) && ok;
            } else if (key == "scale") {
                if (m.isNumber()) o.scale = Vec3::one() * static_cast<float>(m.AsNumber());
                else ok = Codec<Vec3>::Read(m, o.scale) && ok;
            } else {
                ok = m.Fail("unknown member \"" + std::string(key) + "\" of a transform") && ok;
            }
        });
        return ok;
    }

    bool Components(const Value& list, std::vector<PlanComponent>& out) {
        if (list.kind() != Value::Kind::Array) return list.Expected("a list of components");
        out.reserve(list.size());
        bool ok = true;
        for (std::size_t i = 0; i < list.size(); ++i) ok = Component(list.At(i), out) && ok;
        return ok;
    }

    bool Component(const Value& v, std::vector<PlanComponent>& out) {
        if (v.kind() != Value::Kind::Object) return v.Expected("a component {\"type\", \"id\", \"fields\"}");
        if (!v.Has("type")) return v.Fail("a component needs a \"type\"");
        Value t = v.Member("type");
        if (t.kind() != Value::Kind::String) return t.Expected("a type name");
        const TypeInfo* type = Registry::Find(t.AsString());
        if (!type) return t.Fail("unknown component type \"" + std::string(t.AsString()) + "\"");
        if (!type->isComponent()) return t.Fail(type->name() + " is not a component type that data can add");
        PlanComponent c{type, -1, -1, {}};
        bool ok = true;
        v.ForEachMember([&](std::string_view key, const Value& m) {
            if (key == "type") return;
            if (key == "id") {
                ok = Id(m, c.id) && ok;
            } else if (key == "enabled") {
                bool e = true;
                ok = Codec<bool>::Read(m, e) && ok;
                c.enabled = e;
            } else if (key == "fields") {
                ok = Fields(m, c) && ok;
            } else {
                ok = m.Fail("unknown member \"" + std::string(key) + "\" of a component") && ok;
            }
        });
        out.push_back(std::move(c));
        return ok;
    }

    bool Fields(const Value& v, PlanComponent& c) {
        if (v.kind() != Value::Kind::Object) return v.Expected("an object of field values");
        bool ok = true;
        c.fields.reserve(v.size());
        v.ForEachMember([&](std::string_view key, const Value& m) {
            const FieldInfo* f = c.type->FindField(key);
            if (!f) ok = m.Fail("unknown field \"" + std::string(key) + "\" of " + c.type->name()) && ok;
            else c.fields.push_back({f, &Reader::Node(m)});
        });
        return ok;
    }

    IdTable& ids_;
};

class Builder {
public:
    explicit Builder(Reader& reader) : r_(reader) {}

    GameObject& Object(const PlanObject& o, Scene* scene, Transform* parent, bool active) {
        GameObject& go = GameObject::Create(std::string(o.name), parent, scene, active);
        if (o.tag != "Untagged") go.SetTag(std::string(o.tag));
        Transform& t = go.transform();
        t.SetLocalPosition(o.position);
        t.SetLocalEulerAngles(o.euler);
        t.SetLocalScale(o.scale);
        if (o.id >= 0) r_.SetId(o.id, go);
        for (const PlanComponent& pc : o.components) {
            engine::Component& c = go.AddComponent(pc.type->Create());
            if (pc.id >= 0) r_.SetId(pc.id, c);
            if (pc.enabled >= 0 && c.isBehaviour()) static_cast<Behaviour&>(c).SetEnabled(pc.enabled == 1);
            void* self = pc.type->Self(c);
            for (const PlanField& f : pc.fields) f.field->read(self, r_.At(*f.value));
        }
        for (const PlanObject& child : o.children) Object(child, scene, &t, child.active);
        return go;
    }

private:
    Reader& r_;
};

}  // namespace

std::unique_ptr<Plan> CompilePlan(std::string text, std::string file) {
    auto doc = ParseJson(std::move(text), file);
    if (!doc) return nullptr;
    auto plan = std::make_unique<Plan>();
    plan->file = std::move(file);
    plan->doc = std::move(doc);
    Reader reader(plan->file, plan->doc->root());
    Compiler(plan->ids).Objects(reader.Root(), plan->roots);
    plan->ok = reader.ok();
    return plan;
}

std::unique_ptr<Plan> CompilePlanFile(const std::string& path) {
    auto text = ReadTextFile(path);
    if (!text) return nullptr;
    return CompilePlan(std::move(*text), path);
}

std::vector<GameObject*> BuildPlan(const Plan& plan, Scene* scene, Transform* parent, bool& ok) {
    Reader reader(plan.file, plan.doc->root(), &plan.ids);
    Builder builder(reader);
    std::vector<GameObject*> roots;
    roots.reserve(plan.roots.size());
    for (const PlanObject& o : plan.roots) roots.push_back(&builder.Object(o, scene, parent, false));
    reader.Resolve();
    ok = reader.ok() && plan.ok;
    if (ok)
        for (std::size_t i = 0; i < roots.size(); ++i) roots[i]->SetActive(plan.roots[i].active);
    return roots;
}

}  // namespace engine::reflect
