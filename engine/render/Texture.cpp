/*
 * Holds images as premultiplied pixels and converts between that form, straight alpha and float
 * colours. Both constructors end in one loop that premultiplies where needed and works out whether
 * the image is a plain white mask. Drawing code can take the pixels as they are, while Straight
 * and SavePng divide the alpha back out. Half keeps a smaller copy built on first use, and Write
 * discards that copy because it changes the pixels beneath it.
 */
#include "engine/render/Texture.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/PixmanSupport.h"
#include "engine/render/SdlSupport.h"

namespace engine {
namespace {
// Clamps first, so colours outside 0..1 saturate instead of spilling into the neighbouring channel
// when packed. Halves round up: 0.5 gives 127.5, stored as 128.
std::uint32_t Byte(float v) { return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); }

// c * a / 255, rounded.
std::uint32_t Scale(std::uint32_t c, std::uint32_t a) {
    // Divides by 255 with shifts alone. For c = 200 and a = 128, t is 25728, t >> 8 is 100, and
    // 25828 >> 8 gives 100 (the exact value is 100.39).
    std::uint32_t t = c * a + 128;
    return (t + (t >> 8)) >> 8;
}
}  // namespace

Pixel PackColor(Color c) { return (Byte(c.a) << 24) | (Byte(c.r) << 16) | (Byte(c.g) << 8) | Byte(c.b); }

Color UnpackPixel(Pixel p) {
    auto f = [](std::uint32_t v) { return static_cast<float>(v & 0xFF) / 255.f; };
    return {f(p >> 16), f(p >> 8), f(p), f(p >> 24)};
}

Pixel Premultiply(Pixel p) {
    std::uint32_t a = p >> 24;
    // Opaque pixels need no scaling, and fully transparent ones lose whatever colour they carried.
    if (a == 255 || a == 0) return a ? p : 0;
    return (a << 24) | (Scale((p >> 16) & 0xFF, a) << 16) | (Scale((p >> 8) & 0xFF, a) << 8) | Scale(p & 0xFF, a);
}

Pixel Unpremultiply(Pixel p) {
    std::uint32_t a = p >> 24;
    // The zero case also keeps div below from dividing by zero.
    if (a == 255 || a == 0) return a ? p : 0;
    // Rounded to nearest, but the round trip can lose a step: 200 at alpha 128 is stored as 100
    // and comes back as 199. The cap matters when a channel exceeds its alpha: 130 at alpha 128
    // would give 259.
    auto div = [a](std::uint32_t c) { return std::min<std::uint32_t>(255, (c * 255 + a / 2) / a); };
    return (a << 24) | (div((p >> 16) & 0xFF) << 16) | (div((p >> 8) & 0xFF) << 8) | div(p & 0xFF);
}

Texture::Texture(int width, int height, Pixel fill)
    : Texture(width, height,
              std::vector<Pixel>(static_cast<std::size_t>(std::max(width, 0)) * std::max(height, 0), fill)) {}

Texture::Texture(int width, int height, std::vector<Pixel> pixels, Alpha alpha)
    : width_(std::max(width, 0)), height_(std::max(height, 0)), pixels_(std::move(pixels)) {
    // Makes the buffer match the size whatever was passed: missing pixels become transparent and
    // surplus ones are cut. At and Write index by width_ and rely on this.
    pixels_.resize(static_cast<std::size_t>(width_) * height_);
    for (Pixel& p : pixels_) {
        if (alpha == Alpha::Straight) p = Premultiply(p);
        std::uint32_t a = p >> 24;
        // Premultiplied white has all three colour channels equal to alpha, so this test must
        // follow the conversion. Transparent pixels pass, and an image without pixels stays a
        // mask.
        mask_ = mask_ && ((p >> 16) & 0xFF) == a && ((p >> 8) & 0xFF) == a && (p & 0xFF) == a;
    }
}

Texture::~Texture() = default;

std::vector<Pixel> Texture::Straight() const {
    std::vector<Pixel> out(pixels_.size());
    std::transform(pixels_.begin(), pixels_.end(), out.begin(), Unpremultiply);
    return out;
}

std::shared_ptr<Texture> Texture::Load(const std::string& path, std::string* error) {
    sdl::SurfacePtr surface(IMG_Load(path.c_str()));
    auto texture = sdl::ToTexture(surface.get());
    if (!texture) {
        std::string what = "image '" + path + "' cannot be read: " + IMG_GetError();
        // The message goes either to the caller or to the log, not both.
        if (error)
            *error = std::move(what);
        else
            log::Error(what);
    }
    return texture;
}

bool Texture::SavePng(const std::string& path) const {
    // PNG stores straight alpha. The vector is declared before the surface, so it is destroyed
    // after it.
    std::vector<Pixel> straight = Straight();
    sdl::SurfacePtr surface = sdl::Borrow(straight, width_, height_);
    if (!surface || IMG_SavePNG(surface.get(), path.c_str()) != 0) {
        log::Error("PNG '" + path + "' cannot be written: " + IMG_GetError());
        return false;
    }
    return true;
}

// Fills half_ from a const method without a lock, so calls on one texture must not overlap. The
// returned reference lasts until the next Write or the end of this texture.
const Texture& Texture::Half() const {
    if (!half_) {
        int w = std::max(1, (width_ + 1) / 2), h = std::max(1, (height_ + 1) / 2);
        std::vector<Pixel> out(static_cast<std::size_t>(w) * h);
        pixman::Image source = pixman::Wrap(*this, 0, 0, width_, height_);
        pixman::Image target(pixman_image_create_bits(PIXMAN_a8r8g8b8, w, h, out.data(), w * 4));
        // Bilinear sampling midway between texel centres averages each 2 x 2 block.
        pixman_transform_t scale;
        // The transform maps target positions to source positions, hence source size over target
        // size. A width of 5 gives w = 3 and a factor of 5/3, so the last column still ends at the
        // source edge.
        pixman_transform_init_scale(&scale, pixman_double_to_fixed(static_cast<double>(width_) / w),
                                    pixman_double_to_fixed(static_cast<double>(height_) / h));
        pixman_image_set_transform(source.get(), &scale);
        pixman_image_set_filter(source.get(), PIXMAN_FILTER_BILINEAR, nullptr, 0);
        pixman_image_set_repeat(source.get(), PIXMAN_REPEAT_PAD);
        pixman_image_composite32(PIXMAN_OP_SRC, source.get(), nullptr, target.get(), 0, 0, 0, 0, 0, 0, w, h);
        // The image draws straight into the memory of out, so it is released before the vector is
        // moved away.
        target.reset();
        half_ = std::make_unique<Texture>(w, h, std::move(out), Alpha::Premultiplied);
    }
    return *half_;
}

// Checks no bounds; the caller guarantees that the rectangle fits.
void Texture::Write(int x, int y, int w, int h, const Pixel* premultiplied) {
    for (int row = 0; row < h; ++row) {
        Pixel* out = pixels_.data() + static_cast<std::size_t>(y + row) * width_ + x;
        for (int col = 0; col < w; ++col) {
            Pixel p = premultiplied[static_cast<std::size_t>(row) * w + col];
            std::uint32_t a = p >> 24;
            // The flag can only go from true to false: covering a coloured pixel with white does
            // not bring it back.
            mask_ = mask_ && ((p >> 16) & 0xFF) == a && ((p >> 8) & 0xFF) == a && (p & 0xFF) == a;
            out[col] = p;
        }
    }
    half_.reset();
}

}  // namespace engine
