#pragma once
// How the UI takes presses before the world does. The UI registers one raycaster with
// Input::SetUiRaycaster; it is offered every press first, and a press it claims (with its drag
// and release) never reaches a world collider.
#include "engine/core/Component.h"

namespace engine {

class UiRaycaster {
public:
    UiRaycaster() = default;
    UiRaycaster(const UiRaycaster&) = delete;
    UiRaycaster& operator=(const UiRaycaster&) = delete;
    virtual ~UiRaycaster();  // unregisters itself if registered

    // True when the press lands on UI that takes it.
    virtual bool ClaimPress(const PointerEventData& press) = 0;
    // Each later frame while a claimed press is held, and its release.
    virtual void Drag(const PointerEventData&) {}
    virtual void Release(const PointerEventData&) {}
};

}  // namespace engine
