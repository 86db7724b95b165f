/*
 * Compiles a parsed document into the flat arrays of a plan, then builds live objects from those
 * arrays. Compiler resolves type and field names and numbers the ids, but leaves field values as
 * nodes; Builder reads those values through each field's reader on every build. The two share
 * indices: objects point at runs of components, and components at runs of fields. BuildPlan uses a
 * new Reader per build, so the plan itself stays unchanged and can be built again.
 */
#include "engine/reflect/Plan.h"

#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Names.h"

namespace engine::reflect {
namespace {

using json::Type;

// Walks the document's nodes directly; a Value (and its JSON pointer) is made only to read a
// value through its codec or to report a problem.
class Compiler {
public:
    Compiler(Reader& reader, Plan& plan) : r_(reader), plan_(plan) {}

    // `indices` is passed for the document's top list only, so nested objects are reached through
    // their parent's range instead.
    bool Objects(const json::Node& list, std::vector<std::uint32_t>* indices) {
        if (list.type != Type::Array) return Expected(list, "a list of objects");
        bool ok = true;
        for (std::uint32_t i = 0; i < list.size; ++i) {
            if (indices) indices->push_back(static_cast<std::uint32_t>(plan_.objects.size()));
            // The call stands before `&& ok` here and below, so an earlier problem doesn't
            // short-circuit the rest and one pass reports them all.
            ok = Object(list.items[i]) && ok;
        }
        return ok;
    }

private:
    bool Expected(const json::Node& v, std::string_view what) { return r_.At(v).Expected(what); }
    bool Fail(const json::Node& v, std::string_view what) { return r_.At(v).Fail(what); }

    // Children come after the object's own members, so its components stay contiguous.
    bool Object(const json::Node& v) {
        // An index, not a reference: compiling the children pushes to the same vector and may
        // reallocate it.
        const std::size_t index = plan_.objects.size();
        plan_.objects.push_back({});  // aggregate initialisation: no zeroing pass
        plan_.objects[index].firstComponent = static_cast<std::uint32_t>(plan_.components.size());
        bool ok = true;
        const json::Node* children = nullptr;
        if (v.type != Type::Object) {
            ok = Expected(v, "an object");
        } else {
            for (const json::Member& m : v) {
                PlanObject& o = plan_.objects[index];
                if (m.key == "id") ok = Id(m.value, o.id) && ok;
                else if (m.key == "name") ok = Text(m.value, o.name) && ok;
                else if (m.key == "tag") ok = Text(m.value, o.tag) && ok;
                else if (m.key == "active") ok = Codec<bool>::Read(r_.At(m.value), o.active) && ok;
                else if (m.key == "transform") ok = Transform(m.value, o) && ok;
                else if (m.key == "components") ok = Components(m.value, o) && ok;
                else if (m.key == "children") children = &m.value;
                else ok = Fail(m.value, "unknown member \"" + std::string(m.key) + "\" of an object") && ok;
            }
        }
        if (children) ok = Objects(*children, nullptr) && ok;
        // Everything pushed since `index` belongs to this subtree. An object at 4 with two
        // childless children at 5 and 6 gets end 7; without children it would get 5.
        plan_.objects[index].end = static_cast<std::uint32_t>(plan_.objects.size());
        return ok;
    }

    bool Text(const json::Node& v, std::string_view& out) {
        if (v.type != Type::String) return Expected(v, "a string");
        out = v.string();
        return true;
    }

    // Objects and components draw on one table, so an object and a component can't share an id
    // either. A repeated id leaves the slot at -1, the same as no id, and Builder then registers
    // nothing for it.
    bool Id(const json::Node& v, int& slot) {
        if (v.type != Type::String) return Expected(v, "an id");
        std::string_view id = v.string();
        if (id.empty() || id[0] == '#') return Fail(v, "an id is a non-empty name without '#'");
        slot = plan_.ids.Add(id);
        if (slot == IdTable::kNone) return Fail(v, "the id \"" + std::string(id) + "\" is used twice");
        return true;
    }

    bool Transform(const json::Node& v, PlanObject& o) {
        if (v.type != Type::Object) return Expected(v, "{\"position\", \"rotation\", \"scale\"}");
        bool ok = true;
        for (const json::Member& m : v) {
            const Value value = r_.At(m.value);
            if (m.key == "position") {
                ok = Codec<Vec3>::Read(value, o.position) && ok;
            } else if (m.key == "rotation") {
                // A plain 90 becomes {0, 0, 90}, which suits 2D scenes; a full rotation goes
                // through the Vec3 codec.
                if (value.isNumber()) o.euler = {0, 0, static_cast<float>(value.AsNumber())};  // degrees about z
                else ok = Codec<Vec3>::Read(value, o.euler) && ok;
            } else if (m.key == "scale") {
                if (value.isNumber()) o.scale = Vec3::one() * static_cast<float>(value.AsNumber());
                else ok = Codec<Vec3>::Read(value, o.scale) && ok;
            } else {
                ok = Fail(m.value, "unknown member \"" + std::string(m.key) + "\" of a transform") && ok;
            }
        }
        return ok;
    }

    bool Components(const json::Node& list, PlanObject& o) {
        if (list.type != Type::Array) return Expected(list, "a list of components");
        bool ok = true;
        for (std::uint32_t i = 0; i < list.size; ++i) ok = Component(list.items[i]) && ok;
        // Counted from what was really added, since a rejected component pushes nothing. Starting
        // at 3, a list of three with one unknown type ends at 5 and gives a count of 2.
        o.componentCount = static_cast<std::uint32_t>(plan_.components.size()) - o.firstComponent;
        return ok;
    }

    bool Component(const json::Node& v) {
        if (v.type != Type::Object) return Expected(v, "a component {\"type\", \"id\", \"fields\"}");
        // Looked up ahead of the other members because "fields" can't be resolved without the
        // type, and the data may list them in either order.
        const json::Node* t = v.Find("type");
        if (!t) return Fail(v, "a component needs a \"type\"");
        if (t->type != Type::String) return Expected(*t, "a type name");
        const TypeInfo* type = Registry::Find(t->string());
        if (!type) return Fail(*t, "unknown component type \"" + std::string(t->string()) + "\"");
        if (!type->isComponent()) return Fail(*t, type->name() + " is not a component type that data can add");
        // The fields of this component start at the current end of the array and stay contiguous,
        // as components don't nest.
        PlanComponent c{type, -1, -1, static_cast<std::uint32_t>(plan_.fields.size()), 0};
        bool ok = true;
        for (const json::Member& m : v) {
            if (m.key == "type") continue;
            if (m.key == "id") {
                ok = Id(m.value, c.id) && ok;
            } else if (m.key == "enabled") {
                bool e = true;
                ok = Codec<bool>::Read(r_.At(m.value), e) && ok;
                // Becomes 0 or 1, which keeps an explicit false apart from -1, where the
                // constructor's state stands.
                c.enabled = e;
            } else if (m.key == "fields") {
                ok = Fields(m.value, c) && ok;
            } else {
                ok = Fail(m.value, "unknown member \"" + std::string(m.key) + "\" of a component") && ok;
            }
        }
        // Added even when a member was wrong, so that building it can still report bad values in
        // the fields that were understood.
        plan_.components.push_back(c);
        return ok;
    }

    bool Fields(const json::Node& v, PlanComponent& c) {
        if (v.type != Type::Object) return Expected(v, "an object of field values");
        bool ok = true;
        // Data mostly lists fields in the order they are declared: try the one after the last.
        const std::vector<FieldInfo>& declared = c.type->fields();
        // If a, b and c are declared and the data lists a then c, `next` is 1 after a; b doesn't
        // match, FindField supplies c, and `next` becomes 3, past the end, so later names go
        // straight to FindField.
        std::size_t next = 0;
        for (const json::Member& m : v) {
            const FieldInfo* f = next < declared.size() && SameName(declared[next].name, m.key)
                                     ? &declared[next]
                                     : c.type->FindField(m.key);
            if (!f) {
                ok = Fail(m.value, "unknown field \"" + std::string(m.key) + "\" of " + c.type->name()) && ok;
                continue;
            }
            // The subtraction requires that FindField returns a pointer into this same vector.
            next = static_cast<std::size_t>(f - declared.data()) + 1;
            plan_.fields.push_back({f, &m.value});
            ++c.fieldCount;
        }
        return ok;
    }

    Reader& r_;
    Plan& plan_;
};

class Builder {
public:
    Builder(Reader& reader, const Plan& plan) : r_(reader), plan_(plan) {}

    // Creates one object and, recursively, its subtree. `active` is a parameter because roots must
    // start inactive whatever their own flag says, while children get theirs at once.
    GameObject& Object(std::uint32_t index, Scene* scene, Transform* parent, bool active) {
        const PlanObject& o = plan_.objects[index];
        GameObject& go = GameObject::Create(std::string(o.name), parent, scene, active);
        if (o.tag != "Untagged") go.SetTag(std::string(o.tag));
        Transform& t = go.transform();
        t.SetLocalPosition(o.position);
        t.SetLocalEulerAngles(o.euler);
        t.SetLocalScale(o.scale);
        // Registers the object under its compile-time number, so references can find it when
        // Resolve runs.
        if (o.id >= 0) r_.SetId(o.id, go);
        for (std::uint32_t i = 0; i < o.componentCount; ++i) {
            const PlanComponent& pc = plan_.components[o.firstComponent + i];
            engine::Component& c = go.AddComponent(pc.type->Create());
            if (pc.id >= 0) r_.SetId(pc.id, c);
            if (pc.enabled >= 0 && c.isBehaviour()) static_cast<Behaviour&>(c).SetEnabled(pc.enabled == 1);
            // Field readers take an untyped pointer, and the type supplies the one they expect for
            // this component.
            void* self = pc.type->Self(c);
            for (std::uint32_t k = 0; k < pc.fieldCount; ++k) {
                const PlanField& f = plan_.fields[pc.firstField + k];
                f.field->read(self, r_.At(*f.value));
            }
        }
        // Steps from sibling to sibling by jumping over whole subtrees. For an object at 4 with
        // end 9, a child at 5 with end 8 leads to the next at 8, whose end of 9 stops the loop.
        for (std::uint32_t child = index + 1; child < o.end; child = plan_.objects[child].end)
            Object(child, scene, &t, plan_.objects[child].active);
        return go;
    }

private:
    Reader& r_;
    const Plan& plan_;
};

}  // namespace

std::unique_ptr<Plan> CompilePlan(std::string_view text, std::string file) {
    auto doc = ParseJson(text, file);
    if (!doc) return nullptr;
    auto plan = std::make_unique<Plan>();
    plan->file = std::move(file);
    plan->doc = std::move(doc);
    // The Reader keeps only a view of the file name, so it is given the plan's string and not the
    // moved-from parameter.
    Reader reader(plan->file, plan->doc->root());
    Compiler(reader, *plan).Objects(plan->doc->root(), &plan->roots);
    // Wrong names still yield a plan with `ok` false; null is kept for text that didn't parse.
    plan->ok = reader.ok();
    return plan;
}

std::unique_ptr<Plan> CompilePlanFile(const std::string& path) {
    auto text = ReadTextFile(path);
    if (!text) return nullptr;
    // `text` may die on return, since the document holds its own copy for the plan's views.
    return CompilePlan(*text, path);
}

std::vector<GameObject*> BuildPlan(const Plan& plan, Scene* scene, Transform* parent, bool& ok) {
    Reader reader(plan.file, plan.doc->root(), &plan.ids);
    Builder builder(reader, plan);
    std::vector<GameObject*> roots;
    roots.reserve(plan.roots.size());
    for (std::uint32_t index : plan.roots) roots.push_back(&builder.Object(index, scene, parent, false));
    // Waits until every root is built, because a reference may point to an object or component
    // that comes later in the document.
    reader.Resolve();
    ok = reader.ok() && plan.ok;
    // After any counted problem the roots are still returned, but left inactive, and the caller
    // has to check `ok`.
    if (ok)
        for (std::size_t i = 0; i < roots.size(); ++i) roots[i]->SetActive(plan.objects[plan.roots[i]].active);
    return roots;
}

}  // namespace engine::reflect
