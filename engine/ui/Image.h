#pragma once
// A sprite (or, without one, a solid rectangle) in the colour, stretched over the rectangle or
// kept in proportion, whole or filled by fillAmount.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/text/Enum.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ImageFill.h"

namespace engine::ui {

enum class ImageType : std::uint8_t { Simple, Filled };

class Image : public Graphic {
public:
    std::shared_ptr<Sprite> sprite;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;  // see FillPieces
    float fillAmount = 1;
    bool fillClockwise = true;
    bool preserveAspect = false;

    // The rectangle takes the sprite's size in pixels (at 100 pixels per unit).
    void SetNativeSize();
    void Draw(RenderDevice& device, const UiQuad& quad, float groupAlpha) override;

private:
    std::vector<Rect> pieces_;
};

}  // namespace engine::ui

template <>
struct engine::EnumNames<engine::ui::ImageType> {
    using E = engine::ui::ImageType;
    static constexpr engine::EnumMember<E> members[] = {{E::Simple, "Simple"}, {E::Filled, "Filled"}};
};
