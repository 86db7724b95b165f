/*
 * Flips a flag and keeps the mark graphic's renderer alpha in step, whether a click or code asks.
 */
#include "engine/ui/Toggle.h"

namespace engine::ui {

void Toggle::SetIsOn(bool value) {
    if (value == isOn) return;
    // Flag and mark change before the event, so a listener reading isOn sees the new value.
    SetIsOnWithoutNotify(value);
    onValueChanged.Invoke(value);
}

void Toggle::SetIsOnWithoutNotify(bool value) {
    isOn = value;
    if (Graphic* g = graphic.get()) g->SetRendererAlpha(isOn ? 1.f : 0.f);
}

void Toggle::RefreshVisual(bool groupsAllow) {
    Selectable::RefreshVisual(groupsAllow);
    if (Graphic* g = graphic.get()) g->SetRendererAlpha(isOn ? 1.f : 0.f);
}

void Toggle::OnUiPointerClick(const PointerEventData&) {
    if (isActiveAndEnabled() && IsInteractable()) SetIsOn(!isOn);
}

}  // namespace engine::ui
