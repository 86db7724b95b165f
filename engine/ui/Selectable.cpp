/*
 * Tracks a press in two flags and shows it as a tint or a scale. The pointer handlers update the
 * flags and then call RefreshVisual, which combines them with interactable and the groups' state.
 * ApplyScale remembers the resting scale so that the press can be undone.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"

namespace engine::ui {

void Selectable::Awake() {
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnDisable() {
    pressed_ = over_ = false;
    ApplyScale(false);
}

void Selectable::SetInteractable(bool value) {
    interactable = value;
    RefreshVisual(IsInteractable());
}

bool Selectable::IsInteractable() const {
    if (!interactable) return false;
    for (GameObject* o : gameObject().SelfAndAncestors())
        if (auto* g = o->GetComponent<CanvasGroup>(); g && g->isActiveAndEnabled() && !g->interactable) return false;
    return true;
}

void Selectable::RefreshVisual(bool groupsAllow) {
    bool enabled = interactable && groupsAllow;
    bool pressed = enabled && isPressed();
    if (transition == Transition::ColorTint) {
        if (Graphic* g = targetGraphic.get())
            g->SetRendererColor(!enabled ? disabledColor : pressed ? pressedColor : normalColor);
    }
    // Passing false for the other transitions also undoes a scale left from before the transition
    // was changed.
    ApplyScale(transition == Transition::Scale && pressed);
}

void Selectable::ApplyScale(bool pressed) {
    Transform& t = transform();
    // scaled_ lets the resting scale be captured once per press; otherwise repeated refreshes
    // would compound 0.95 to 0.9025 and onwards.
    if (pressed && !scaled_) {
        restScale_ = t.localScale();
        pressedScale_ = restScale_ * pressedScale;
        t.SetLocalScale(pressedScale_);
        scaled_ = true;
    } else if (!pressed && scaled_) {
        if (t.localScale() == pressedScale_) t.SetLocalScale(restScale_);  // unless something else rescaled it
        scaled_ = false;
    }
}

void Selectable::OnUiPointerDown(const PointerEventData&) {
    if (!IsInteractable()) return;
    pressed_ = over_ = true;
    RefreshVisual(true);
}

void Selectable::OnUiPointerUp(const PointerEventData&) {
    pressed_ = over_ = false;
    RefreshVisual(IsInteractable());
}

void Selectable::OnUiPointerOver(bool over) {
    // pressed_ is kept when the pointer leaves, so coming back shows the press again.
    over_ = over;
    RefreshVisual(IsInteractable());
}

}  // namespace engine::ui
