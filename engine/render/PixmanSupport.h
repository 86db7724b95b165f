#pragma once
// Private to engine/render: pixman images over textures. Not for other folders.
#include <pixman.h>

#include <memory>

#include "engine/render/Texture.h"

namespace engine::pixman {

struct Unref {
    void operator()(pixman_image_t* image) const { pixman_image_unref(image); }
};
using Image = std::unique_ptr<pixman_image_t, Unref>;

// Texels [x, x + w) x [y, y + h) of a texture, read in place: only ever a source or a mask.
Image Wrap(const Texture& texture, int x, int y, int w, int h);

}  // namespace engine::pixman
