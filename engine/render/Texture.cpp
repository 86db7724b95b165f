#include "engine/render/Texture.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/SdlSupport.h"

namespace engine {
namespace {
std::uint32_t Byte(float v) { return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); }

// Alpha-weighted 2x2 average, so transparent neighbours do not darken the edges.
Pixel Average(const Pixel* p, int n) {
    std::uint32_t a = 0, r = 0, g = 0, b = 0;
    for (int i = 0; i < n; ++i) {
        std::uint32_t pa = p[i] >> 24;
        a += pa;
        r += ((p[i] >> 16) & 0xFF) * pa;
        g += ((p[i] >> 8) & 0xFF) * pa;
        b += (p[i] & 0xFF) * pa;
    }
    if (a == 0) return 0;
    return ((a / n) << 24) | ((r / a) << 16) | ((g / a) << 8) | (b / a);
}
}  // namespace

Pixel PackColor(Color c) { return (Byte(c.a) << 24) | (Byte(c.r) << 16) | (Byte(c.g) << 8) | Byte(c.b); }

Color UnpackPixel(Pixel p) {
    auto f = [](std::uint32_t v) { return static_cast<float>(v & 0xFF) / 255.f; };
    return {f(p >> 16), f(p >> 8), f(p), f(p >> 24)};
}

Texture::Texture(int width, int height, Pixel fill)
    : Texture(width, height, std::vector<Pixel>(static_cast<std::size_t>(std::max(width, 0)) * std::max(height, 0), fill)) {}

Texture::Texture(int width, int height, std::vector<Pixel> pixels)
    : width_(std::max(width, 0)), height_(std::max(height, 0)), pixels_(std::move(pixels)) {
    pixels_.resize(static_cast<std::size_t>(width_) * height_);
    spans_.resize(height_);
    for (int y = 0; y < height_; ++y) {
        const Pixel* row = &pixels_[static_cast<std::size_t>(y) * width_];
        int b = 0, e = width_;
        while (b < e && (row[b] >> 24) == 0) ++b;
        while (e > b && (row[e - 1] >> 24) == 0) --e;
        spans_[y] = {b, e};
    }
}

Texture::~Texture() = default;

std::shared_ptr<Texture> Texture::Load(const std::string& path, std::string* error) {
    sdl::SurfacePtr surface(IMG_Load(path.c_str()));
    auto texture = sdl::ToTexture(surface.get());
    if (!texture) {
        std::string what = "image '" + path + "' cannot be read: " + IMG_GetError();
        if (error)
            *error = std::move(what);
        else
            log::Error(what);
    }
    return texture;
}

bool Texture::SavePng(const std::string& path) const {
    sdl::SurfacePtr surface = sdl::Borrow(*this);
    if (!surface || IMG_SavePNG(surface.get(), path.c_str()) != 0) {
        log::Error("PNG '" + path + "' cannot be written: " + IMG_GetError());
        return false;
    }
    return true;
}

const Texture& Texture::Level(int level) const {
    if (level <= 0 || (width_ <= 1 && height_ <= 1)) return *this;
    if (!half_) {
        int w = std::max(1, width_ / 2), h = std::max(1, height_ / 2);
        std::vector<Pixel> out(static_cast<std::size_t>(w) * h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                int x0 = std::min(2 * x, width_ - 1), x1 = std::min(2 * x + 1, width_ - 1);
                int y0 = std::min(2 * y, height_ - 1), y1 = std::min(2 * y + 1, height_ - 1);
                Pixel quad[4] = {At(x0, y0), At(x1, y0), At(x0, y1), At(x1, y1)};
                out[static_cast<std::size_t>(y) * w + x] = Average(quad, 4);
            }
        half_ = std::make_unique<Texture>(w, h, std::move(out));
    }
    return half_->Level(level - 1);
}

}  // namespace engine
