#pragma once
// A CPU image: premultiplied ARGB pixels (0xAARRGGBB, the form pixman draws), rows top first.
// Made from straight-alpha pixels unless told otherwise; At, ColorAt, Straight and PNG files
// give straight alpha back. Immutable once made (save glyph atlas pages, which only gain
// pixels in free space), so sprites, glyphs and captured frames share them freely.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

using Pixel = std::uint32_t;

Pixel PackColor(Color c);
Color UnpackPixel(Pixel p);
// Straight alpha to premultiplied and back (rounded; a transparent pixel becomes 0).
Pixel Premultiply(Pixel straight);
Pixel Unpremultiply(Pixel premultiplied);

class Texture {
public:
    enum class Alpha { Straight, Premultiplied };

    Texture(int width, int height, std::vector<Pixel> pixels, Alpha alpha = Alpha::Straight);
    Texture(int width, int height, Pixel fill);  // straight
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // PNG (or any format SDL_image reads); null with an error naming the path, logged unless
    // `error` takes it.
    static std::shared_ptr<Texture> Load(const std::string& path, std::string* error = nullptr);
    bool SavePng(const std::string& path) const;

    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<Pixel>& premultiplied() const { return pixels_; }
    std::vector<Pixel> Straight() const;
    // Straight alpha; y from the top.
    Pixel At(int x, int y) const { return Unpremultiply(pixels_[static_cast<std::size_t>(y) * width_ + x]); }
    Color ColorAt(int x, int y) const { return UnpackPixel(At(x, y)); }
    // Every pixel white at some alpha (glyphs, rounded-rectangle masks): a tint colours it.
    bool isMask() const { return mask_; }
    // Half the size each way (rounded up), each texel the average of the 2 x 2 under it; made on
    // first use, for drawing shrunk by more than half without skipping texels.
    const Texture& Half() const;
    // Copies premultiplied pixels into [x, x + w) x [y, y + h), which must lie inside: how a
    // glyph atlas page grows. Drops the half-size level.
    void Write(int x, int y, int w, int h, const Pixel* premultiplied);

private:
    int width_, height_;
    std::vector<Pixel> pixels_;
    bool mask_ = true;
    mutable std::unique_ptr<Texture> half_;
};

}  // namespace engine
