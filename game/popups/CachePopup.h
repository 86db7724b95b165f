#pragma once
// A placeholder that loads the popup template "Popups/<popupFileName>" the first time it is
// switched on, keeps the copy as its child for the rest of the run and shows or hides it.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace game {

class AnimationPopup;

class CachePopup : public engine::Behaviour {
public:
    std::string popupFileName;
    engine::Ref<engine::GameObject> objCache;
    engine::Ref<AnimationPopup> popupAnimation;

    void OnHide();
    // The component of the loaded copy, none before it is loaded.
    template <class T>
    T* GetOriginComponent() const {
        auto* copy = objCache.get();
        return copy ? copy->GetComponent<T>() : nullptr;
    }

    void OnEnable() override;
};

}  // namespace game
