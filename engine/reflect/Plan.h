#pragma once
// Internal: a scene or template document with its type and field names resolved once, ready
// to be built into objects any number of times.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/reflect/Reader.h"

namespace engine {
class Scene;
}

namespace engine::reflect {

struct PlanField {
    const FieldInfo* field;
    const json::Node* value;
};

struct PlanComponent {
    const TypeInfo* type;
    int id = -1;       // slot in the id table
    int enabled = -1;  // -1: as constructed
    std::uint32_t firstField = 0, fieldCount = 0;
};

// Objects are kept in pre-order: an object's children follow it, the first at index + 1.
struct PlanObject {
    int id = -1;
    std::string_view name = "GameObject", tag = "Untagged";  // views into the document
    bool active = true;
    Vec3 position, euler, scale = Vec3::one();
    std::uint32_t firstComponent = 0, componentCount = 0;
    std::uint32_t end = 0;  // one past the last object of its subtree
};

// Flat arrays rather than a tree of vectors: a few allocations per plan, none per object.
struct Plan {
    bool ok = true;  // false: names were wrong; the rest is still built to report every problem
    std::string file;
    std::unique_ptr<json::Document> doc;
    IdTable ids;
    std::vector<std::uint32_t> roots;  // indices into objects
    std::vector<PlanObject> objects;
    std::vector<PlanComponent> components;
    std::vector<PlanField> fields;
};

// Parses and resolves a document (a list of objects); null when it is no JSON. Problems are
// logged; what was understood is kept so building it reports the remaining problems too.
std::unique_ptr<Plan> CompilePlan(std::string_view text, std::string file);
std::unique_ptr<Plan> CompilePlanFile(const std::string& path);

// Builds the roots under `parent` or in `scene`. Roots are created inactive and switched to
// their own flag only after every field and reference is set, so Awake sees a complete object.
// Returns the roots; `ok` is false when the plan or a value or reference was wrong (logged).
std::vector<GameObject*> BuildPlan(const Plan& plan, Scene* scene, Transform* parent, bool& ok);

}  // namespace engine::reflect
