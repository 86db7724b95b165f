#pragma once
// The rasterizer every pixel back end draws with, on pixman: an opaque ARGB frame (rows top
// first) with a clip box, solid fills and affine-mapped textures. Buffer coordinates: origin
// top-left, y down.
#include <memory>
#include <vector>

#include "engine/render/Texture.h"

union pixman_image;

namespace engine {

struct PixelBox {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // half-open
    bool empty() const { return x1 <= x0 || y1 <= y0; }
    PixelBox Intersect(const PixelBox& o) const;
};

// Buffer point (x, y) -> texel point (u, v): u = ux*x + uy*y + u0, v = vx*x + vy*y + v0.
struct TexelMap {
    float ux = 1, uy = 0, u0 = 0;
    float vx = 0, vy = 1, v0 = 0;
};

// Texels [u0, u1) x [v0, v1), origin top-left.
struct TexelBox {
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
};

class Canvas {
public:
    void Resize(int width, int height);
    int width() const { return width_; }
    int height() const { return height_; }
    // Opaque, so premultiplied and straight alike.
    const std::vector<Pixel>& pixels() const { return pixels_; }
    std::vector<Pixel> Take();  // leaves the canvas empty

    void SetClip(PixelBox clip);
    PixelBox clip() const { return clip_; }
    PixelBox full() const { return {0, 0, width_, height_}; }

    // Replaces the pixels inside the clip with an opaque colour.
    void Fill(Pixel color);
    // Blends a colour over the pixels whose centres lie in [x0, x1) x [y0, y1).
    void FillRect(float x0, float y0, float x1, float y1, Color color);
    // Blends the texels `part` of `texture`, placed by `map`, multiplied by `tint`. An upright
    // quad covers the pixels whose centres it holds; a turned one gets smooth edges. Texels are
    // taken as they are where the map is 1:1, else filtered bilinearly (from a smaller level of
    // the texture when shrunk by more than half).
    void DrawTexture(const Texture& texture, const TexelMap& map, TexelBox part, Color tint);

private:
    struct ImageDeleter {
        void operator()(pixman_image* image) const;
    };

    int width_ = 0, height_ = 0;
    std::vector<Pixel> pixels_;
    std::unique_ptr<pixman_image, ImageDeleter> image_;  // draws into pixels_
    PixelBox clip_;
};

}  // namespace engine
