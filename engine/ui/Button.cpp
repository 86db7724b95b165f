/*
 * Passes a click on to onClick unless the button is inactive, disabled or not interactable.
 */
#include "engine/ui/Button.h"

namespace engine::ui {

void Button::OnUiPointerClick(const PointerEventData&) {
    if (isActiveAndEnabled() && IsInteractable()) onClick.Invoke();
}

}  // namespace engine::ui
