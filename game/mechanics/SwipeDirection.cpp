/*
 * Turns the start and end points of the first touch into direction events. Update stores the point
 * where the touch begins and the point where it ends, then calls Evaluate if allowSwipe is set.
 * Evaluate works only from those two stored points.
 */
#include "game/mechanics/SwipeDirection.h"

#include <cmath>

#include "engine/input/Input.h"
#include "engine/reflect/Reflect.h"
#include "game/mechanics/LevelControl.h"

namespace game {

void SwipeDirection::Update() {
    if (!ControllingLevel() || isCompleted || engine::Input::touchCount() == 0) return;
    const engine::Touch touch = engine::Input::GetTouch(0);
    if (touch.phase == engine::TouchPhase::Began) {
        startTouchPosition = touch.position;
    } else if (touch.phase == engine::TouchPhase::Ended) {
        endTouchPosition = touch.position;
        if (allowSwipe) {
            Evaluate();
            // Cleared whether or not the swipe was long enough, so a short one uses up the arming
            // too. Being cleared after Evaluate, it also overrides a handler that sets allowSwipe
            // during the events.
            allowSwipe = false;
        }
    }
}

void SwipeDirection::Evaluate() {
    const engine::Vec2 d = endTouchPosition - startTouchPosition;
    // The limit itself counts as a swipe: with _swipeDelta at 10, a move of (6, 8) has length 10
    // and passes.
    if (d.Length() < _swipeDelta) return;
    if (allowTouch) {
        actionDirectionUp.Invoke();
        actionDirectionDown.Invoke();
        actionDirectionRight.Invoke();
        actionDirectionLeft.Invoke();
        return;
    }
    // The longer axis wins: (30, -12) fires right and (5, -20) fires down. A tie falls to the
    // vertical branch, so (20, 20) fires up.
    if (std::fabs(d.x) > std::fabs(d.y)) {
        (d.x > 0 ? actionDirectionRight : actionDirectionLeft).Invoke();
    } else {
        (d.y > 0 ? actionDirectionUp : actionDirectionDown).Invoke();
    }
}

VORN_REFLECT(SwipeDirection) {
    r.Field("_swipeDelta", &SwipeDirection::_swipeDelta);
    r.Field("isCompleted", &SwipeDirection::isCompleted);
    r.Field("allowSwipe", &SwipeDirection::allowSwipe);
    r.Field("allowTouch", &SwipeDirection::allowTouch);
    r.Field("startTouchPosition", &SwipeDirection::startTouchPosition);
    r.Field("endTouchPosition", &SwipeDirection::endTouchPosition);
    r.Field("actionDirectionLeft", &SwipeDirection::actionDirectionLeft);
    r.Field("actionDirectionRight", &SwipeDirection::actionDirectionRight);
    r.Field("actionDirectionUp", &SwipeDirection::actionDirectionUp);
    r.Field("actionDirectionDown", &SwipeDirection::actionDirectionDown);
    r.Op("SetCompleted", &SwipeDirection::SetCompleted);
}

}  // namespace game
