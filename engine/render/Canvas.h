#pragma once
// The software rasterizer every pixel back end draws with: an ARGB frame (rows top first) with
// a clip box, solid fills and affine-mapped textures (nearest sampling from the mip level that
// keeps about one texel per pixel). Buffer coordinates: origin top-left, y down.
#include <vector>

#include "engine/render/Texture.h"

namespace engine {

struct PixelBox {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // half-open
    bool empty() const { return x1 <= x0 || y1 <= y0; }
    PixelBox Intersect(const PixelBox& o) const;
};

// Buffer pixel centre (x, y) -> texel (u, v): u = ux*x + uy*y + u0, v = vx*x + vy*y + v0.
struct TexelMap {
    float ux = 1, uy = 0, u0 = 0;
    float vx = 0, vy = 1, v0 = 0;
};

class Canvas {
public:
    void Resize(int width, int height);
    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<Pixel>& pixels() const { return pixels_; }
    std::vector<Pixel> Take();  // leaves the canvas empty

    void SetClip(PixelBox clip) { clip_ = clip.Intersect(full()); }
    PixelBox clip() const { return clip_; }
    PixelBox full() const { return {0, 0, width_, height_}; }

    // Replaces the pixels inside the clip.
    void Fill(Pixel color);
    // Blends a colour over the pixels whose centres lie in [x0, x1) x [y0, y1).
    void FillRect(float x0, float y0, float x1, float y1, Color color);
    // Draws the part of `texture` inside texels [u0, u1) x [v0, v1), mapped by `map`, inside
    // `bounds` (the quad's buffer box), multiplied by `tint`.
    void DrawTexture(const Texture& texture, const TexelMap& map, float u0, float u1, float v0, float v1,
                     PixelBox bounds, Color tint);

    enum class TintMode;
    struct Tint;

private:
    struct Texels {
        int u0, v0, u1, v1;  // inclusive
    };
    template <TintMode M>
    void DrawAxisAligned(const Texture& tex, const TexelMap& map, float u0, float u1, float v0, float v1,
                         Texels texels, PixelBox box, const Tint& t);
    template <TintMode M>
    void DrawRotated(const Texture& tex, const TexelMap& map, float u0, float u1, float v0, float v1, Texels texels,
                     PixelBox box, const Tint& t);

    int width_ = 0, height_ = 0;
    std::vector<int> columns_;  // per-draw scratch
    std::vector<Pixel> pixels_;
    PixelBox clip_;
};

}  // namespace engine
