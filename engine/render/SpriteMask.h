#pragma once
// Marks an area that renderers with a mask interaction are shown only inside or only outside
// of. The area is the axis-aligned box of the mask's sprite (or of `size` without one).
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

namespace engine {

class SpriteMask : public Behaviour {
public:
    std::shared_ptr<Sprite> sprite;
    Vec2 size{1, 1};  // world units at scale 1, centred on the object

    Rect bounds() const;
};

}  // namespace engine
