#pragma once
// Base of a component that exists once per run, created on first use as a persistent object
// named after the type. Derived Awake/OnDestroy overrides must call these first.
#include <cstdint>
#include <string>
#include <typeinfo>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace VornToolKit {

// "VornToolKit::VornCommon" -> "VornCommon".
std::string ShortTypeName(const std::type_info& type);

template <class T>
class PersistentLazySingleton : public engine::Behaviour {
public:
    static T* Instance() {
        if (singletonDestroyed()) {
            engine::log::Warning("[Singleton] Singleton was already destroyed by quiting game. Returning null");
            return nullptr;
        }
        if (!instance) {
            auto& go = engine::GameObject::Create(ShortTypeName(typeid(T)));
            go.AddComponent<T>();
            engine::DontDestroyOnLoad(go);
        }
        return instance.get();
    }

    // True once the registered instance has been destroyed in the current run.
    static bool singletonDestroyed() {
        auto* world = engine::World::TryGet();
        return world && destroyedInRun_ == world->serial();
    }

    static inline engine::Ref<T> instance;

    void Awake() override {
        if (!instance) {
            instance = static_cast<T*>(this);
        } else if (instance.get() != this) {
            engine::Destroy(&gameObject());
        }
    }

    void OnDestroy() override {
        if (instance.get() == this) {
            destroyedInRun_ = engine::World::Get().serial();
            instance = nullptr;
        }
    }

private:
    static inline std::uint64_t destroyedInRun_ = 0;
};

}  // namespace VornToolKit
