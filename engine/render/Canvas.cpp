#include "engine/render/Canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

enum class Canvas::TintMode { None, Alpha, Full };
struct Canvas::Tint {
    std::uint32_t r, g, b, a;  // 0..256
};

namespace {
using TintMode = Canvas::TintMode;
using Tint = Canvas::Tint;

// Source over destination with source alpha a (0..255); two channels per multiply.
inline Pixel Blend(Pixel d, Pixel s, std::uint32_t a) {
    std::uint32_t ia = 255 - a;
    std::uint32_t rb = (s & 0xFF00FFu) * a + (d & 0xFF00FFu) * ia + 0x800080u;
    std::uint32_t ag = (((s >> 8) & 0xFFu) | 0xFF0000u) * a + ((d >> 8) & 0xFF00FFu) * ia + 0x800080u;
    rb = ((rb + ((rb >> 8) & 0xFF00FFu)) >> 8) & 0xFF00FFu;
    ag = (ag + ((ag >> 8) & 0xFF00FFu)) & 0xFF00FF00u;
    return rb | ag;
}


template <TintMode M>
inline void Shade(Pixel& d, Pixel s, const Tint& t) {
    std::uint32_t a = s >> 24;
    if constexpr (M != TintMode::None) a = (a * t.a + 128) >> 8;
    if (a == 0) return;
    if constexpr (M == TintMode::Full)
        s = ((((s >> 16) & 0xFFu) * t.r + 128) >> 8 << 16) | ((((s >> 8) & 0xFFu) * t.g + 128) >> 8 << 8) |
            (((s & 0xFFu) * t.b + 128) >> 8);
    d = a == 255 ? (s | 0xFF000000u) : Blend(d, s, a);
}

// Narrows [xa, xb) to the pixels whose centre c = x + 0.5 has lo <= k * c + off < hi.
void Solve(float k, float off, float lo, float hi, int& xa, int& xb) {
    if (std::fabs(k) < 1e-9f) {
        if (off < lo || off >= hi) xb = xa;
        return;
    }
    float a = (lo - off) / k, b = (hi - off) / k;
    if (a > b) std::swap(a, b);
    xa = std::max(xa, static_cast<int>(std::ceil(a - 0.5f)));
    xb = std::min(xb, static_cast<int>(std::ceil(b - 0.5f)));
}

std::int64_t Fixed(float v) { return static_cast<std::int64_t>(v * 65536.f + (v < 0 ? -0.5f : 0.5f)); }

std::uint32_t Unit256(float v) { return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.f, 1.f) * 256.f)); }

}  // namespace

PixelBox PixelBox::Intersect(const PixelBox& o) const {
    return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
}

void Canvas::Resize(int width, int height) {
    width_ = std::max(width, 0);
    height_ = std::max(height, 0);
    pixels_.assign(static_cast<std::size_t>(width_) * height_, 0xFF000000u);
    clip_ = full();
}

std::vector<Pixel> Canvas::Take() {
    std::vector<Pixel> out = std::move(pixels_);
    Resize(0, 0);
    return out;
}

void Canvas::Fill(Pixel color) {
    if (clip_.empty()) return;
    for (int y = clip_.y0; y < clip_.y1; ++y) {
        Pixel* row = &pixels_[static_cast<std::size_t>(y) * width_];
        std::fill(row + clip_.x0, row + clip_.x1, color);
    }
}

void Canvas::FillRect(float x0, float y0, float x1, float y1, Color color) {
    PixelBox box{static_cast<int>(std::ceil(x0 - 0.5f)), static_cast<int>(std::ceil(y0 - 0.5f)),
                 static_cast<int>(std::ceil(x1 - 0.5f)), static_cast<int>(std::ceil(y1 - 0.5f))};
    box = box.Intersect(clip_);
    Pixel s = PackColor(color);
    std::uint32_t a = s >> 24;
    if (box.empty() || a == 0) return;
    for (int y = box.y0; y < box.y1; ++y) {
        Pixel* row = &pixels_[static_cast<std::size_t>(y) * width_];
        for (int x = box.x0; x < box.x1; ++x) row[x] = a == 255 ? s : Blend(row[x], s, a);
    }
}

void Canvas::DrawTexture(const Texture& texture, const TexelMap& m, float u0, float u1, float v0, float v1,
                         PixelBox bounds, Color tintColor) {
    PixelBox box = bounds.Intersect(clip_);
    if (box.empty() || texture.width() == 0 || texture.height() == 0) return;

    // Sample the mip level that keeps the step below two texels per pixel.
    float step = std::max(std::hypot(m.ux, m.vx), std::hypot(m.uy, m.vy));
    int level = 0;
    while (step >= 2.f && (texture.width() >> (level + 1)) > 0 && (texture.height() >> (level + 1)) > 0) {
        step /= 2;
        ++level;
    }
    const Texture& tex = texture.Level(level);
    float f = 1.f / static_cast<float>(1 << level);
    TexelMap map{m.ux * f, m.uy * f, m.u0 * f, m.vx * f, m.vy * f, m.v0 * f};
    u0 *= f, u1 *= f, v0 *= f, v1 *= f;
    int iu0 = std::clamp(static_cast<int>(std::floor(u0)), 0, tex.width() - 1);
    int iu1 = std::clamp(static_cast<int>(std::ceil(u1)) - 1, iu0, tex.width() - 1);
    int iv0 = std::clamp(static_cast<int>(std::floor(v0)), 0, tex.height() - 1);
    int iv1 = std::clamp(static_cast<int>(std::ceil(v1)) - 1, iv0, tex.height() - 1);

    Tint t{Unit256(tintColor.r), Unit256(tintColor.g), Unit256(tintColor.b), Unit256(tintColor.a)};
    if (t.a == 0) return;
    bool white = t.r == 256 && t.g == 256 && t.b == 256;
    TintMode mode = !white ? TintMode::Full : t.a < 256 ? TintMode::Alpha : TintMode::None;
    auto draw = [&]<TintMode M>() {
        if (map.vx == 0.f && map.uy == 0.f)
            DrawAxisAligned<M>(tex, map, u0, u1, v0, v1, Texels{iu0, iv0, iu1, iv1}, box, t);
        else
            DrawRotated<M>(tex, map, u0, u1, v0, v1, Texels{iu0, iv0, iu1, iv1}, box, t);
    };
    switch (mode) {
        case TintMode::None: draw.template operator()<TintMode::None>(); break;
        case TintMode::Alpha: draw.template operator()<TintMode::Alpha>(); break;
        case TintMode::Full: draw.template operator()<TintMode::Full>(); break;
    }
}

// u depends on x only and v on y only: the column of every x is worked out once per draw.
template <TintMode M>
void Canvas::DrawAxisAligned(const Texture& tex, const TexelMap& map, float u0, float u1, float v0, float v1,
                             Texels texels, PixelBox box, const Tint& t) {
    int xa = box.x0, xb = box.x1, ya = box.y0, yb = box.y1;
    Solve(map.ux, map.u0, u0, u1, xa, xb);
    Solve(map.vy, map.v0, v0, v1, ya, yb);
    if (xa >= xb || ya >= yb) return;
    columns_.resize(static_cast<std::size_t>(xb - xa));
    for (int x = xa; x < xb; ++x)
        columns_[x - xa] = std::clamp(static_cast<int>(map.ux * (static_cast<float>(x) + 0.5f) + map.u0), texels.u0, texels.u1);
    const int* column = columns_.data() - xa;
    const float inverse = 1.f / map.ux;
    for (int y = ya; y < yb; ++y) {
        int vi = std::clamp(static_cast<int>(map.vy * (static_cast<float>(y) + 0.5f) + map.v0), texels.v0, texels.v1);
        const Texture::Span& span = tex.spans()[vi];
        if (span.begin >= span.end) continue;
        // Columns of the row's visible texels, one pixel wider each side against rounding.
        float ea = (static_cast<float>(span.begin) - map.u0) * inverse, eb = (static_cast<float>(span.end) - map.u0) * inverse;
        if (ea > eb) std::swap(ea, eb);
        int sa = std::max(xa, static_cast<int>(std::floor(ea)) - 1), sb = std::min(xb, static_cast<int>(std::ceil(eb)) + 1);
        const Pixel* src = tex.pixels().data() + static_cast<std::size_t>(vi) * tex.width();
        Pixel* dst = &pixels_[static_cast<std::size_t>(y) * width_];
        for (int x = sa; x < sb; ++x) Shade<M>(dst[x], src[column[x]], t);
    }
}

template <TintMode M>
void Canvas::DrawRotated(const Texture& tex, const TexelMap& map, float u0, float u1, float v0, float v1,
                         Texels texels, PixelBox box, const Tint& t) {
    const Pixel* pixels = tex.pixels().data();
    const int pitch = tex.width();
    for (int y = box.y0; y < box.y1; ++y) {
        float yc = static_cast<float>(y) + 0.5f;
        float cu = map.uy * yc + map.u0, cv = map.vy * yc + map.v0;
        int xa = box.x0, xb = box.x1;
        Solve(map.ux, cu, u0, u1, xa, xb);
        Solve(map.vx, cv, v0, v1, xa, xb);
        if (xa >= xb) continue;
        Pixel* dst = &pixels_[static_cast<std::size_t>(y) * width_];
        float xc = static_cast<float>(xa) + 0.5f;
        auto uf = Fixed(map.ux * xc + cu), du = Fixed(map.ux);
        auto vf = Fixed(map.vx * xc + cv), dv = Fixed(map.vx);
        for (int x = xa; x < xb; ++x, uf += du, vf += dv) {
            int ui = std::clamp(static_cast<int>(uf >> 16), texels.u0, texels.u1);
            int vi = std::clamp(static_cast<int>(vf >> 16), texels.v0, texels.v1);
            Shade<M>(dst[x], pixels[static_cast<std::size_t>(vi) * pitch + ui], t);
        }
    }
}

}  // namespace engine
