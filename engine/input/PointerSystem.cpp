/*
 * Turns queued pointer events into per-frame state and hook calls. RunFrame takes the events in
 * order, updates the position, flags and touch phase, and calls Press or Release at a transition,
 * or Drag at the end for a press held since an earlier frame. Press picks one owner, the UI or a
 * world object, and Drag and Release go to that owner alone.
 */
#include "engine/input/PointerSystem.h"

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/input/UiRaycaster.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/core/WorldService.h"

namespace engine {
namespace {

enum class Hook { Down, Drag, Up };

// Walked by index: a hook may add components. Nothing is freed during a hook (destroys wait for
// the end of the frame), so the object stays valid.
void Send(Hook hook, GameObject& go, const PointerEventData& e) {
    const auto& list = go.components();
    for (std::size_t i = 0; i < list.size(); ++i) {
        Component& c = *list[i];
        if (!c.isBehaviour() || !static_cast<Behaviour&>(c).isActiveAndEnabled()) continue;
        switch (hook) {
            case Hook::Down:
                c.OnPointerDown(e);
                break;
            case Hook::Drag:
                c.OnPointerDrag(e);
                break;
            case Hook::Up:
                c.OnPointerUp(e);
                break;
        }
    }
}

}  // namespace

PointerSystem* PointerSystem::Current() {
    return WorldService<PointerSystem>::Get();
}
PointerSystem* PointerSystem::Find() {
    return WorldService<PointerSystem>::Find();
}

void PointerSystem::SetUi(UiRaycaster* ui) {
    // Registering the same raycaster again must not drop the press it has claimed.
    if (ui_ == ui) return;
    if (owner_ == Owner::Ui)
        owner_ = Owner::None;  // a claimed press does not pass to a new raycaster
    ui_ = ui;
}

// Each call moves the point the next delta starts from, so call it once per dispatch. With x at
// 100, 110 and 115 in turn, the deltas are 10 and 5.
PointerEventData PointerSystem::Event() {
    PointerEventData e{position_, position_ - lastEventPosition_, pressPosition_, 0};
    lastEventPosition_ = position_;
    return e;
}

void PointerSystem::RunFrame() {
    Vec2 start = position_;
    // A touch that ended last frame was still counted during that frame; it is dropped here.
    bool wasTouching = touching_ && phase_ != TouchPhase::Ended;
    wentDown_ = wentUp_ = false;
    touching_ = wasTouching;
    std::size_t used = 0;
    // The size is read again on each pass, so events fed by a hook during Press or Release join
    // this same loop.
    for (; used < queue_.size(); ++used) {
        const Fed f = queue_[used];
        // A Down while held, or an Up while not held, is no transition and only moves the pointer.
        bool transition = (f.kind == Kind::Down && !held_) || (f.kind == Kind::Up && held_);
        // Down, Move, Up fed together: this frame takes Down and Move, and Up stays queued for the
        // next.
        if (transition && (wentDown_ || wentUp_)) break;  // the next press or release waits a frame
        position_ = f.position;
        if (!transition) continue;
        if (f.kind == Kind::Down) {
            held_ = wentDown_ = touching_ = true;
            phase_ = TouchPhase::Began;
            pressPosition_ = lastEventPosition_ = position_;
            Press();
        } else {
            held_ = false;
            wentUp_ = true;
            phase_ = TouchPhase::Ended;
            Release();
        }
    }
    queue_.erase(queue_.begin(), queue_.begin() + static_cast<std::ptrdiff_t>(used));
    frameDelta_ = position_ - start;
    // Skipped in the press frame; movement after the press is then included in the first drag's
    // delta.
    if (held_ && !wentDown_) {
        phase_ = frameDelta_ == Vec2{} ? TouchPhase::Stationary : TouchPhase::Moved;
        Drag();
    }
}

void PointerSystem::Press() {
    // Reset first, so a press that nothing takes leaves no owner and its drag and release go
    // nowhere.
    owner_ = Owner::None;
    target_ = nullptr;
    PointerEventData e = Event();
    if (ui_ && ui_->ClaimPress(e)) {
        owner_ = Owner::Ui;
        return;
    }
    Camera* camera = Camera::main();
    if (!camera) return;
    Vec3 world = camera->ScreenToWorldPoint({position_.x, position_.y, 0});
    Physics2D::SyncTransforms();  // objects moved since the physics pass must be hit where they are
    Collider2D* hit = Physics2D::OverlapPoint(world.xy());
    if (!hit) return;
    // Set before the hook runs, so pressed() already gives this object inside OnPointerDown.
    owner_ = Owner::World;
    target_ = &hit->gameObject();
    Send(Hook::Down, hit->gameObject(), e);
}

void PointerSystem::Drag() {
    PointerEventData e = Event();
    if (owner_ == Owner::Ui && ui_) ui_->Drag(e);
    if (owner_ == Owner::World)
        if (GameObject* go = target_.get()) Send(Hook::Drag, *go, e);
}

void PointerSystem::Release() {
    PointerEventData e = Event();
    // The press is cleared before dispatch, so pressed() is already null inside OnPointerUp.
    Owner owner = owner_;
    GameObject* go = target_.get();
    owner_ = Owner::None;
    target_ = nullptr;
    if (owner == Owner::Ui && ui_) ui_->Release(e);
    if (owner == Owner::World && go) Send(Hook::Up, *go, e);
}

}  // namespace engine
