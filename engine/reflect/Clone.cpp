/*
 * Copies a GameObject with its components and children, then points the references inside the copy
 * at the copied objects. CopyTree builds the tree and records each original with its counterpart
 * in the map; only when the tree is complete does Instantiate run the remap pass over the
 * components made. The root is created inactive and gets the original's own active flag last, once
 * the references are in place.
 */
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/reflect/Reflect.h"
#include "engine/reflect/Template.h"

namespace engine {
namespace {

class CloneMap final : public reflect::RefMap {
public:
    // Null means the object is not part of the copied tree; Codec<Ref<T>>::Remap then leaves the
    // reference on the original target.
    Object* Find(ObjectId id) const override {
        auto it = map_.find(Key(id));
        return it == map_.end() ? nullptr : it->second;
    }
    void Add(const Object& from, Object& to) { map_.emplace(Key(from.id()), &to); }

private:
    // Index in the high half, generation in the low: index 2, generation 5 gives 0x200000005, so a
    // reused slot gets a different key.
    static std::uint64_t Key(ObjectId id) { return (std::uint64_t(id.index) << 32) | id.generation; }
    std::unordered_map<std::uint64_t, Object*> map_;
};

struct Made {
    const reflect::TypeInfo* type;
    Component* component;
};

GameObject& CopyTree(const GameObject& src, Scene* scene, Transform* parent, bool active, CloneMap& map,
                     std::vector<Made>& made) {
    GameObject& dst = GameObject::Create(src.name(), parent, scene, active);
    dst.SetTag(src.tag());
    const Transform& st = src.transform();
    Transform& dt = dst.transform();
    dt.SetLocalPosition(st.localPosition());
    dt.SetLocalEulerAngles(st.localEulerAngles());
    dt.SetLocalScale(st.localScale());
    map.Add(src, dst);
    map.Add(st, dt);
    for (auto& c : src.components()) {
        // The new object already has its own transform, filled in above.
        if (c.get() == &st) continue;
        const reflect::TypeInfo* type = reflect::Registry::Find(*c);
        if (!type || !type->isComponent()) {
            log::Error("Instantiate: " + src.Path() + " has a component of the unregistered type " +
                       reflect::ShortTypeName(typeid(*c)) + "; the copy goes without it");
            continue;
        }
        Component& copy = dst.AddComponent(type->Create());
        void* to = type->Self(copy);
        const void* from = type->Self(*c);
        for (const reflect::FieldInfo& f : type->fields()) f.copy(to, from);
        if (c->isBehaviour())
            static_cast<Behaviour&>(copy).SetEnabled(static_cast<const Behaviour&>(*c).enabled());
        map.Add(*c, copy);
        made.push_back({type, &copy});
    }
    for (std::size_t i = 0; i < st.childCount(); ++i) {
        const GameObject& child = st.GetChild(i).gameObject();
        CopyTree(child, scene, &dt, child.activeSelf(), map, made);
    }
    return dst;
}

}  // namespace

GameObject& Instantiate(const GameObject& original, Transform* parent) {
    Scene* scene = parent ? parent->gameObject().scene() : &SceneManager::Get().GetActiveScene();
    CloneMap map;
    std::vector<Made> made;
    GameObject& root = CopyTree(original, scene, parent, false, map, made);
    // The copied local pose was relative to the original's parent. With no parent here, the world
    // position and angles are set instead, so the copy appears where the original stands.
    if (!parent) {
        root.transform().SetPosition(original.transform().position());
        root.transform().SetEulerAngles(original.transform().eulerAngles());
    }
    // Has to wait for the whole tree: a field may refer to a child or component copied later than
    // its owner.
    for (const Made& m : made)
        for (const reflect::FieldInfo& f : m.type->fields())
            if (f.remap) f.remap(m.type->Self(*m.component), map);
    root.SetActive(original.activeSelf());
    return root;
}

}  // namespace engine
