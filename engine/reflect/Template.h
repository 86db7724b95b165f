#pragma once
// Templates (prefabs) and instantiation. A template file holds a list with one root object in
// the scene format; it is checked in full when read, so instantiating it cannot fail.
// Instantiate creates fresh objects: references between objects inside the copy point to the
// copy's own objects, references to anything else stay. The copy is switched on only after
// every field is set, so Awake sees a complete object.
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class GameObject;
class Transform;

namespace reflect {
struct Plan;
}

class Template {
public:
    // Null (problems logged, naming the file and JSON pointer) when the document is wrong.
    // Reading builds a trial copy, so a World must exist.
    static std::shared_ptr<const Template> FromFile(const std::string& path);
    static std::shared_ptr<const Template> FromText(std::string_view text, std::string file);
    ~Template();

    const std::string& file() const;
    std::string_view name() const;  // the root object's

private:
    friend GameObject& Instantiate(const Template&, Transform*);
    explicit Template(std::unique_ptr<reflect::Plan> plan);
    std::unique_ptr<reflect::Plan> plan_;
};

// Under `parent` (local placement as in the template), else a root of the active scene.
GameObject& Instantiate(const Template& original, Transform* parent = nullptr);
// A copy of an object and its subtree; without a parent it becomes a root of the active scene
// at the original's world placement. Components of unregistered types are left out (logged).
GameObject& Instantiate(const GameObject& original, Transform* parent = nullptr);

}  // namespace engine
