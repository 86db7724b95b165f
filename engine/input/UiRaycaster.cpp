/*
 * Unregisters a raycaster as it is destroyed, leaving a different registered one in place.
 */
#include "engine/input/UiRaycaster.h"

#include "engine/input/PointerSystem.h"

namespace engine {

UiRaycaster::~UiRaycaster() {
    if (PointerSystem* p = PointerSystem::Find(); p && p->ui() == this) p->SetUi(nullptr);
}

}  // namespace engine
