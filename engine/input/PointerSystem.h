#pragma once
// The pointer state of one engine World and its dispatch (private to engine/input; Input is
// the public face).
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"

namespace engine {

class UiRaycaster;

class PointerSystem {
public:
    static constexpr World::Phase kPhase = World::Phase::Input;
    static PointerSystem* Current();  // made for the current World if needed; null without one
    static PointerSystem* Find();

    enum class Kind { Down, Move, Up };
    void Feed(Kind kind, Vec2 screen) { queue_.push_back({kind, screen}); }
    void RunFrame();

    Vec2 position() const { return position_; }
    bool held() const { return held_; }
    bool wentDown() const { return wentDown_; }
    bool wentUp() const { return wentUp_; }
    bool touching() const { return touching_; }
    Touch touch() const { return {0, position_, frameDelta_, phase_}; }

    UiRaycaster* ui() const { return ui_; }
    void SetUi(UiRaycaster* ui);
    GameObject* pressed() const { return owner_ == Owner::World ? target_.get() : nullptr; }

private:
    enum class Owner { None, Ui, World };
    struct Fed {
        Kind kind;
        Vec2 position;
    };
    void Press();
    void Drag();
    void Release();
    PointerEventData Event();

    std::vector<Fed> queue_;
    Vec2 position_, pressPosition_, lastEventPosition_, frameDelta_;
    bool held_ = false, wentDown_ = false, wentUp_ = false, touching_ = false;
    TouchPhase phase_ = TouchPhase::Began;
    Owner owner_ = Owner::None;
    Ref<GameObject> target_;
    UiRaycaster* ui_ = nullptr;
};

}  // namespace engine
