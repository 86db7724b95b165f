#include "engine/render/Canvas.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/render/PixmanSupport.h"

namespace engine {
namespace {

using pixman::Image;

// Bilinear sampling reads every texel down to half size; past that a smaller level is used.
constexpr double kMaxStep = 2;

pixman_fixed_t Fixed(double v) { return pixman_double_to_fixed(v); }

// A straight colour as the premultiplied 16-bit one pixman takes.
pixman_color_t PixmanColor(Pixel straight) {
    Pixel p = Premultiply(straight);
    auto wide = [](Pixel c) { return static_cast<std::uint16_t>((c & 0xFF) * 257); };
    return {wide(p >> 16), wide(p >> 8), wide(p), wide(p >> 24)};
}

Image Solid(Pixel straight) {
    pixman_color_t c = PixmanColor(straight);
    return Image(pixman_image_create_solid_fill(&c));
}

// The texels multiplied channel by channel by a straight colour, through a component-alpha mask.
Image Tinted(pixman_image_t* texels, int w, int h, Pixel tint) {
    Image out(pixman_image_create_bits_no_clear(PIXMAN_a8r8g8b8, w, h, nullptr, 0));
    Image mask = Solid(tint);
    pixman_image_set_component_alpha(mask.get(), 1);
    pixman_image_composite32(PIXMAN_OP_SRC, texels, mask.get(), out.get(), 0, 0, 0, 0, 0, 0, w, h);
    return out;
}

bool Near(double a, double b) { return std::fabs(a - b) < 1e-4; }

// Rows map to rows or to columns: the quad is an upright rectangle in the buffer.
bool Upright(const TexelMap& m) { return (m.uy == 0 && m.vx == 0) || (m.ux == 0 && m.vy == 0); }

// Texels per pixel step across and down the buffer, the larger.
double Step(const TexelMap& m) { return std::max(std::hypot(m.ux, m.vx), std::hypot(m.uy, m.vy)); }

// The level of `texture` that keeps the step within kMaxStep, with `m` and `part` moved onto it.
const Texture& Level(const Texture& texture, TexelMap& m, TexelBox& part) {
    const Texture* level = &texture;
    while (Step(m) > kMaxStep && (level->width() > 1 || level->height() > 1)) {
        const Texture& half = level->Half();
        float fu = static_cast<float>(half.width()) / static_cast<float>(level->width());
        float fv = static_cast<float>(half.height()) / static_cast<float>(level->height());
        m = {m.ux * fu, m.uy * fu, m.u0 * fu, m.vx * fv, m.vy * fv, m.v0 * fv};
        part = {part.u0 * fu, part.v0 * fv, part.u1 * fu, part.v1 * fv};
        level = &half;
    }
    return *level;
}

struct Offset {
    int x = 0, y = 0;
};

// The texels a quad draws, as an image over the level its step needs.
struct Texels {
    Image image;
    TexelMap map;        // onto the level
    int x, y, w, h;      // the image's texels on the level
    bool whole = false;  // the part ends on texel edges
};

Texels Select(const Texture& texture, TexelMap m, TexelBox part) {
    const Texture& level = Level(texture, m, part);
    // Texel edges stay texel edges on a smaller level, whatever the float rounding.
    auto snap = [](float v, int size) {
        float r = std::round(v);
        return std::clamp(std::fabs(v - r) < 1e-3f ? r : v, 0.f, static_cast<float>(size));
    };
    part = {snap(part.u0, level.width()), snap(part.v0, level.height()), snap(part.u1, level.width()),
            snap(part.v1, level.height())};
    Texels t{nullptr, m, static_cast<int>(std::floor(part.u0)), static_cast<int>(std::floor(part.v0)), 0, 0};
    t.w = static_cast<int>(std::ceil(part.u1)) - t.x, t.h = static_cast<int>(std::ceil(part.v1)) - t.y;
    if (t.w <= 0 || t.h <= 0) return t;
    t.image = pixman::Wrap(level, t.x, t.y, t.w, t.h);
    t.whole = part.u0 == static_cast<float>(t.x) && part.v0 == static_cast<float>(t.y) &&
              part.u1 == static_cast<float>(t.x + t.w) && part.v1 == static_cast<float>(t.y + t.h);
    return t;
}

// Makes `image` (over t's texels) sample as t's map says: texel for pixel when 1:1, else
// bilinear. Returns the source offset when a 1:1 map needs no transform at all.
Offset Sample(pixman_image_t* image, const Texels& t, pixman_repeat_t repeat) {
    const TexelMap& m = t.map;
    pixman_image_set_repeat(image, repeat);
    bool oneToOne =
        Upright(m) && Near(std::fabs(m.ux) + std::fabs(m.uy), 1) && Near(std::fabs(m.vx) + std::fabs(m.vy), 1);
    if (oneToOne && m.ux > 0 && m.vy > 0 && Near(m.u0, std::round(m.u0)) && Near(m.v0, std::round(m.v0)))
        return {static_cast<int>(std::lround(m.u0)) - t.x, static_cast<int>(std::lround(m.v0)) - t.y};
    pixman_transform_t transform{{{Fixed(m.ux), Fixed(m.uy), Fixed(m.u0 - static_cast<float>(t.x))},
                                  {Fixed(m.vx), Fixed(m.vy), Fixed(m.v0 - static_cast<float>(t.y))},
                                  {0, 0, pixman_fixed_1}}};
    pixman_image_set_transform(image, &transform);
    pixman_image_set_filter(image, oneToOne ? PIXMAN_FILTER_NEAREST : PIXMAN_FILTER_BILINEAR, nullptr, 0);
    return {};
}

using Corners = std::array<std::array<double, 2>, 4>;

// The quad in the buffer: the map inverted at the corners of the part.
Corners QuadCorners(const TexelMap& m, double det, TexelBox p) {
    auto at = [&](float u, float v) {
        double du = u - m.u0, dv = v - m.v0;
        return std::array<double, 2>{(m.vy * du - m.uy * dv) / det, (m.ux * dv - m.vx * du) / det};
    };
    return {at(p.u0, p.v0), at(p.u1, p.v0), at(p.u1, p.v1), at(p.u0, p.v1)};
}

// Upright: the pixels whose centres the quad holds. Turned: every pixel it touches.
PixelBox Covered(const Corners& q, bool upright) {
    double minX = q[0][0], maxX = minX, minY = q[0][1], maxY = minY;
    for (const auto& p : q)
        minX = std::min(minX, p[0]), maxX = std::max(maxX, p[0]), minY = std::min(minY, p[1]),
        maxY = std::max(maxY, p[1]);
    if (!upright)
        return {static_cast<int>(std::floor(minX)), static_cast<int>(std::floor(minY)),
                static_cast<int>(std::ceil(maxX)), static_cast<int>(std::ceil(maxY))};
    return {static_cast<int>(std::ceil(minX - 0.5)), static_cast<int>(std::ceil(minY - 0.5)),
            static_cast<int>(std::ceil(maxX - 0.5)), static_cast<int>(std::ceil(maxY - 0.5))};
}

// Two triangles with smooth edges, for turned quads whose edges are not texel edges.
void CompositeTriangles(pixman_image_t* target, pixman_image_t* source, Offset o, const Corners& q) {
    auto point = [](std::array<double, 2> p) { return pixman_point_fixed_t{Fixed(p[0]), Fixed(p[1])}; };
    pixman_triangle_t triangles[2] = {{point(q[0]), point(q[1]), point(q[2])}, {point(q[0]), point(q[2]), point(q[3])}};
    pixman_composite_triangles(PIXMAN_OP_OVER, source, target, PIXMAN_a8, o.x, o.y, 0, 0, 2, triangles);
}

void Composite(pixman_image_t* target, pixman_image_t* source, pixman_image_t* mask, Offset o, PixelBox box) {
    if (box.empty()) return;
    pixman_image_composite32(PIXMAN_OP_OVER, source, mask, target, box.x0 + o.x, box.y0 + o.y, box.x0 + o.x,
                             box.y0 + o.y, box.x0, box.y0, box.x1 - box.x0, box.y1 - box.y0);
}

}  // namespace

void Canvas::ImageDeleter::operator()(pixman_image* image) const { pixman::Unref{}(image); }

PixelBox PixelBox::Intersect(const PixelBox& o) const {
    return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
}

void Canvas::Resize(int width, int height) {
    image_.reset();
    width_ = std::max(width, 0);
    height_ = std::max(height, 0);
    pixels_.assign(static_cast<std::size_t>(width_) * height_, 0xFF000000u);
    if (!pixels_.empty())
        image_.reset(pixman_image_create_bits(PIXMAN_a8r8g8b8, width_, height_, pixels_.data(), width_ * 4));
    SetClip(full());
}

std::vector<Pixel> Canvas::Take() {
    image_.reset();
    std::vector<Pixel> out = std::move(pixels_);
    Resize(0, 0);
    return out;
}

void Canvas::SetClip(PixelBox clip) {
    clip_ = clip.Intersect(full());
    if (!image_) return;
    pixman_region32_t region;
    pixman_region32_init_rect(&region, clip_.x0, clip_.y0, std::max(clip_.x1 - clip_.x0, 0),
                              std::max(clip_.y1 - clip_.y0, 0));
    pixman_image_set_clip_region32(image_.get(), &region);
    pixman_region32_fini(&region);
}

void Canvas::Fill(Pixel color) {
    if (clip_.empty()) return;
    pixman_fill(pixels_.data(), width_, 32, clip_.x0, clip_.y0, clip_.x1 - clip_.x0, clip_.y1 - clip_.y0,
                color | 0xFF000000u);
}

void Canvas::FillRect(float x0, float y0, float x1, float y1, Color color) {
    PixelBox box{static_cast<int>(std::ceil(x0 - 0.5f)), static_cast<int>(std::ceil(y0 - 0.5f)),
                 static_cast<int>(std::ceil(x1 - 0.5f)), static_cast<int>(std::ceil(y1 - 0.5f))};
    box = box.Intersect(clip_);
    Pixel c = PackColor(color);
    if (box.empty() || (c >> 24) == 0) return;
    pixman_color_t fill = PixmanColor(c);
    pixman_box32_t b{box.x0, box.y0, box.x1, box.y1};
    pixman_image_fill_boxes(PIXMAN_OP_OVER, image_.get(), &fill, 1, &b);
}

void Canvas::DrawTexture(const Texture& texture, const TexelMap& map, TexelBox part, Color tintColor) {
    Pixel tint = PackColor(tintColor);
    part.u0 = std::max(part.u0, 0.f), part.v0 = std::max(part.v0, 0.f);
    part.u1 = std::min(part.u1, static_cast<float>(texture.width()));
    part.v1 = std::min(part.v1, static_cast<float>(texture.height()));
    double det = static_cast<double>(map.ux) * map.vy - static_cast<double>(map.uy) * map.vx;
    if (!image_ || clip_.empty() || part.u1 <= part.u0 || part.v1 <= part.v0 || (tint >> 24) == 0 ||
        std::fabs(det) < 1e-12)
        return;
    Corners quad = QuadCorners(map, det, part);
    bool upright = Upright(map);

    if (texture.width() == 1 && texture.height() == 1) {  // one colour: nothing to sample
        Color c = texture.ColorAt(0, 0);
        Image color = Solid(PackColor({c.r * tintColor.r, c.g * tintColor.g, c.b * tintColor.b, c.a * tintColor.a}));
        if (!upright) return CompositeTriangles(image_.get(), color.get(), {}, quad);
        return Composite(image_.get(), color.get(), nullptr, {}, Covered(quad, true).Intersect(clip_));
    }
    Texels texels = Select(texture, map, part);
    if (!texels.image) return;
    if (!upright && !texels.whole) {
        Image source =
            tint == 0xFFFFFFFFu ? std::move(texels.image) : Tinted(texels.image.get(), texels.w, texels.h, tint);
        Offset o = Sample(source.get(), texels, PIXMAN_REPEAT_PAD);
        return CompositeTriangles(image_.get(), source.get(), o, quad);
    }

    // Upright, edge texels repeat outwards up to the quad's edge; turned, the filter blends the
    // edges with the clear outside. A white tint scales alpha; a mask texture is the coverage of
    // the tint colour; anything else is tinted first.
    pixman_repeat_t repeat = upright ? PIXMAN_REPEAT_PAD : PIXMAN_REPEAT_NONE;
    Image source, mask;
    Offset o;
    if ((tint & 0xFFFFFFu) == 0xFFFFFFu) {
        source = std::move(texels.image);
        if (tint != 0xFFFFFFFFu) mask = Solid(tint);
        o = Sample(source.get(), texels, repeat);
    } else if (texture.isMask()) {
        source = Solid(tint);
        mask = std::move(texels.image);
        o = Sample(mask.get(), texels, repeat);
    } else {
        source = Tinted(texels.image.get(), texels.w, texels.h, tint);
        o = Sample(source.get(), texels, repeat);
    }
    Composite(image_.get(), source.get(), mask.get(), o, Covered(quad, upright).Intersect(clip_));
}

}  // namespace engine
