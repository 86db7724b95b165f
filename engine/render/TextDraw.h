#pragma once
// A laid-out text as one image: for sprites made of glyphs (emoji sprites).
#include <memory>

#include "engine/render/Text.h"
#include "engine/render/Texture.h"

namespace engine {

// The glyphs in their run colours on transparent, cropped to their ink; null when the layout
// draws nothing.
std::shared_ptr<const Texture> RenderTextImage(const TextLayout& layout);

}  // namespace engine
