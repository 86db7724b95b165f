#pragma once
// Base of everything a camera draws. Each frame every camera draws the enabled renderers on
// active objects whose bounds it sees, ordered by sortingOrder, then depth (larger z first,
// being farther), then hierarchy order.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class RenderContext;

class Renderer : public Behaviour {
public:
    int sortingOrder = 0;

    // The world box that holds everything Draw may touch (for culling).
    virtual Rect bounds() const = 0;
    virtual void Draw(RenderContext& context) = 0;
};

}  // namespace engine
