/*
 * Hands its fixed place to the level button on each enable, which also renews that button's
 * language subscription.
 */
#include "game/popups/ButtonLevelPlace.h"

#include "engine/reflect/Reflect.h"
#include "game/popups/ButtonLevel.h"

namespace game {

void ButtonLevelPlace::OnEnable() {
    if (auto* b = button.get()) b->GetData(place);
}

VORN_REFLECT(ButtonLevelPlace) {
    r.Field("button", &ButtonLevelPlace::button);
    r.Field("place", &ButtonLevelPlace::place);
}

}  // namespace game
