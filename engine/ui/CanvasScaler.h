#pragma once
// Sets its canvas's scaleFactor: a constant, or the screen against a reference resolution,
// matching its width (0), its height (1) or a blend in between, averaged in log2 space so a
// screen twice as wide and half as high as the reference keeps scale 1 at a 0.5 match.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/text/Enum.h"

namespace engine::ui {

enum class ScaleMode : std::uint8_t { ConstantPixelSize, ScaleWithScreenSize };

class CanvasScaler : public Behaviour {
public:
    ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
    float scaleFactor = 1;
    Vec2 referenceResolution{1080, 1920};
    float matchWidthOrHeight = 0;

    // The canvas scale for a viewport of this many pixels.
    float ScaleFor(Vec2 pixels) const;
};

}  // namespace engine::ui

template <>
struct engine::EnumNames<engine::ui::ScaleMode> {
    using E = engine::ui::ScaleMode;
    static constexpr engine::EnumMember<E> members[] = {{E::ConstantPixelSize, "ConstantPixelSize"},
                                                        {E::ScaleWithScreenSize, "ScaleWithScreenSize"}};
};
