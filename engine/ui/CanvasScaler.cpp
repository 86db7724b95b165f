/*
 * Turns a viewport size in pixels into a canvas scale, falling back to the constant when a size
 * has no usable logarithm.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

float CanvasScaler::ScaleFor(Vec2 pixels) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize || referenceResolution.x <= 0 || referenceResolution.y <= 0 ||
        pixels.x <= 0 || pixels.y <= 0)
        return scaleFactor > 0 ? scaleFactor : 1;
    // 1080 by 960 against 1080 by 1920 gives logs 0 and -1, so a 0.5 match yields about 0.71.
    float logWidth = std::log2(pixels.x / referenceResolution.x);
    float logHeight = std::log2(pixels.y / referenceResolution.y);
    return std::exp2(Lerp(logWidth, logHeight, std::clamp(matchWidthOrHeight, 0.f, 1.f)));
}

}  // namespace engine::ui
