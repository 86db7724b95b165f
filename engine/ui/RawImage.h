#pragma once
// A texture drawn over the rectangle, such as a camera capture; uvRect picks the part shown
// (normalised, origin bottom-left). Without a texture it is a solid rectangle in the colour.
#include <memory>

#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

class RawImage : public Graphic {
public:
    std::shared_ptr<const Texture> texture;
    Rect uvRect{0, 0, 1, 1};

    // Shows the sprite's region of its texture (CameraCapture hands out sprites).
    void SetSprite(const Sprite& sprite);
    void Draw(RenderDevice& device, const UiQuad& quad, float groupAlpha) override;
};

}  // namespace engine::ui
