#include "engine/render/PixmanSupport.h"

namespace engine::pixman {

Image Wrap(const Texture& texture, int x, int y, int w, int h) {
    // pixman never writes to a source or mask image, so the texture stays immutable.
    auto* bits = const_cast<Pixel*>(texture.premultiplied().data()) + static_cast<std::size_t>(y) * texture.width() + x;
    return Image(pixman_image_create_bits(PIXMAN_a8r8g8b8, w, h, bits, texture.width() * 4));
}

}  // namespace engine::pixman
