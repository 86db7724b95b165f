/*
 * Answers polling calls from the current PointerSystem and passes injected events to it. Queries
 * use Find and fall back to zero, false or null when there is no pointer system. Injection uses
 * Current, which makes one if needed, and its events show up in queries only after the next
 * RunFrame.
 */
#include "engine/input/Input.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/input/PointerSystem.h"

namespace engine {

Vec3 Input::mousePosition() {
    PointerSystem* p = PointerSystem::Find();
    return p ? Vec3(p->position()) : Vec3{};
}

bool Input::GetMouseButtonDown(int button) {
    PointerSystem* p = PointerSystem::Find();
    return button == 0 && p && p->wentDown();
}

bool Input::GetMouseButton(int button) {
    PointerSystem* p = PointerSystem::Find();
    return button == 0 && p && p->held();
}

bool Input::GetMouseButtonUp(int button) {
    PointerSystem* p = PointerSystem::Find();
    return button == 0 && p && p->wentUp();
}

int Input::touchCount() {
    PointerSystem* p = PointerSystem::Find();
    return p && p->touching() ? 1 : 0;
}

Touch Input::GetTouch(int index) {
    // The only valid index is 0, and only while the pointer touches; otherwise the caller gets a
    // default Touch.
    if (index < 0 || index >= touchCount()) {
        log::Error("Input.GetTouch(" + std::to_string(index) + "): only " +
                   std::to_string(touchCount()) + " touch(es) now");
        return {};
    }
    // Find cannot be null here, since touchCount() was above 0.
    return PointerSystem::Find()->touch();
}

void Input::InjectPointerDown(Vec2 screen) {
    if (PointerSystem* p = PointerSystem::Current()) p->Feed(PointerSystem::Kind::Down, screen);
}

void Input::InjectPointerMove(Vec2 screen) {
    if (PointerSystem* p = PointerSystem::Current()) p->Feed(PointerSystem::Kind::Move, screen);
}

void Input::InjectPointerUp(Vec2 screen) {
    if (PointerSystem* p = PointerSystem::Current()) p->Feed(PointerSystem::Kind::Up, screen);
}

void Input::SetUiRaycaster(UiRaycaster* raycaster) {
    // Clearing uses Find so that it doesn't create a pointer system just to set null in it.
    if (PointerSystem* p = raycaster ? PointerSystem::Current() : PointerSystem::Find())
        p->SetUi(raycaster);
}

GameObject* Input::pressedObject() {
    PointerSystem* p = PointerSystem::Find();
    return p ? p->pressed() : nullptr;
}

}  // namespace engine
