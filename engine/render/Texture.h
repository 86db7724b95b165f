#pragma once
// A CPU image: straight-alpha ARGB pixels (0xAARRGGBB), rows top first. Immutable once made, so
// sprites, glyph strings and captured frames share them freely; the rasterizer samples them.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

using Pixel = std::uint32_t;

Pixel PackColor(Color c);
Color UnpackPixel(Pixel p);

class Texture {
public:
    // Columns [begin, end) of a row that hold any non-transparent pixel.
    struct Span {
        int begin = 0, end = 0;
    };

    Texture(int width, int height, std::vector<Pixel> pixels);
    Texture(int width, int height, Pixel fill);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // PNG (or any format SDL_image reads); null with an error naming the path, logged unless
    // `error` takes it.
    static std::shared_ptr<Texture> Load(const std::string& path, std::string* error = nullptr);
    bool SavePng(const std::string& path) const;

    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<Pixel>& pixels() const { return pixels_; }
    Pixel At(int x, int y) const { return pixels_[static_cast<std::size_t>(y) * width_ + x]; }  // y from the top
    Color ColorAt(int x, int y) const { return UnpackPixel(At(x, y)); }
    const std::vector<Span>& spans() const { return spans_; }
    // Level 0 is this texture, each next level half the size of the previous (made on first use).
    const Texture& Level(int level) const;

private:
    int width_, height_;
    std::vector<Pixel> pixels_;
    std::vector<Span> spans_;
    mutable std::unique_ptr<Texture> half_;
};

}  // namespace engine
