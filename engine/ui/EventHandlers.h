#pragma once
// What UI components implement to receive the pointer. The UI event system looks for each kind
// on the object hit and its ancestors (nearest first) and sends it only to active and enabled
// behaviours.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine::ui {

// Press and release on the component's subtree. Over(false) when the held pointer leaves it.
class IPointerPressHandler {
public:
    virtual void OnUiPointerDown(const PointerEventData& e) = 0;
    virtual void OnUiPointerUp(const PointerEventData& e) = 0;
    virtual void OnUiPointerOver(bool) {}

protected:
    ~IPointerPressHandler() = default;
};

// A release over the same handler that took the press, unless a drag took the pointer first.
class IPointerClickHandler {
public:
    virtual void OnUiPointerClick(const PointerEventData& e) = 0;

protected:
    ~IPointerClickHandler() = default;
};

// Starts once the held pointer has moved past the drag threshold; cancels the press and click.
class IDragHandler {
public:
    virtual void OnUiBeginDrag(const PointerEventData& e) = 0;
    virtual void OnUiDrag(const PointerEventData& e) = 0;
    virtual void OnUiEndDrag(const PointerEventData& e) = 0;

protected:
    ~IDragHandler() = default;
};

// Mouse wheel: delta in notches, y up.
class IScrollHandler {
public:
    virtual void OnUiScroll(Vec2 screen, Vec2 delta) = 0;

protected:
    ~IScrollHandler() = default;
};

}  // namespace engine::ui
