#pragma once
// The pointer: one mouse or finger, in screen pixels with the origin at the bottom left. A
// window feeds it from its mouse or touch events; tests, scenarios and headless runs inject.
// Fed events take effect in the next frame's input phase, in order, one press or release per
// frame (a press and release fed together span two frames, as a real tap does).
//
// In the input phase a press goes to the UI raycaster first; if the UI does not claim it, the
// nearest collider under the pointer (through the main camera; see Physics2D for "nearest")
// has OnPointerDown sent to its object, then OnPointerDrag every later frame while held
// (wherever the pointer is), then OnPointerUp on release. Pointer hooks go to the object's
// active and enabled behaviours.
#include "engine/core/Math.h"

namespace engine {

class GameObject;
class UiRaycaster;

enum class TouchPhase { Began, Moved, Stationary, Ended };

struct Touch {
    int fingerId = 0;
    Vec2 position;
    Vec2 deltaPosition;  // since the previous frame
    TouchPhase phase = TouchPhase::Began;
};

class Input {
public:
    static Vec3 mousePosition();
    // Button 0 is the pointer; other buttons are never pressed.
    static bool GetMouseButtonDown(int button);  // went down this frame
    static bool GetMouseButton(int button);      // is down
    static bool GetMouseButtonUp(int button);    // went up this frame
    // The pointer is also touch 0, counted from the frame it goes down to the frame it goes up.
    static int touchCount();
    static Touch GetTouch(int index);

    static void InjectPointerDown(Vec2 screen);
    static void InjectPointerMove(Vec2 screen);
    static void InjectPointerUp(Vec2 screen);

    // Not owned; null clears it. A raycaster being destroyed clears itself.
    static void SetUiRaycaster(UiRaycaster* raycaster);
    // The object whose collider holds the current press, or null.
    static GameObject* pressedObject();
};

}  // namespace engine
