/*
 * Drawing goes to the innermost open target, or to the frame when there is none. Callers give
 * coordinates with y up, while canvas rows run downwards, so rectangles, quads and clips are
 * flipped against the current canvas height. Quads are drawn by an inverse map from buffer points
 * to texels.
 */
#include "engine/render/OffscreenRenderDevice.h"

#include <algorithm>
#include <cmath>

namespace engine {

OffscreenRenderDevice::OffscreenRenderDevice(int width, int height)
    : white_(std::make_shared<Texture>(1, 1, 0xFFFFFFFFu)) {
    frame_.Resize(width, height);
}

OffscreenRenderDevice::~OffscreenRenderDevice() = default;

int OffscreenRenderDevice::width() const { return current().width(); }
int OffscreenRenderDevice::height() const { return current().height(); }

void OffscreenRenderDevice::BeginFrame(int width, int height) {
    ++stats_.frames;
    if (width != frame_.width() || height != frame_.height()) frame_.Resize(width, height);
    // Applied after the resize, because the clip's rows depend on the canvas height.
    ApplyClip();
}

void OffscreenRenderDevice::Clear(Color color) {
    ++stats_.clears;
    current().Fill(PackColor(color) | 0xFF000000u);
}

void OffscreenRenderDevice::FillRect(Rect r, Color color) {
    ++stats_.rects;
    auto h = static_cast<float>(current().height());
    // On a canvas 100 high, a rectangle at y 10 with height 20 covers rows 70 to 90.
    current().FillRect(r.x, h - (r.y + r.height), r.x + r.width, h - r.y, color);
}

void OffscreenRenderDevice::DrawQuad(const QuadDraw& q) {
    ++stats_.quads;
    const Texture& tex = q.texture ? *q.texture : *white_;
    Rect src = q.source;
    if (!q.texture || src.width <= 0 || src.height <= 0)
        src = {0, 0, static_cast<float>(tex.width()), static_cast<float>(tex.height())};
    const float W = q.dest.width, H = q.dest.height;
    // The fill is a fraction of the quad, clamped to it; it crops the picture rather than
    // squeezing it.
    float fs0 = std::clamp(q.fill.x, 0.f, 1.f), fs1 = std::clamp(q.fill.x + q.fill.width, 0.f, 1.f);
    float ft0 = std::clamp(q.fill.y, 0.f, 1.f), ft1 = std::clamp(q.fill.y + q.fill.height, 0.f, 1.f);
    if (W <= 0 || H <= 0 || q.color.a <= 0 || fs1 <= fs0 || ft1 <= ft0) return;

    Canvas& canvas = current();
    const auto Hf = static_cast<float>(canvas.height());
    float sn = std::sin(q.rotation * kDeg2Rad), cs = std::cos(q.rotation * kDeg2Rad);
    // Quarter turns stay exact, so the quad stays an upright rectangle.
    if (std::fabs(sn) < 1e-6f) sn = 0, cs = cs < 0 ? -1.f : 1.f;
    if (std::fabs(cs) < 1e-6f) cs = 0, sn = sn < 0 ? -1.f : 1.f;
    const float px = q.dest.x + q.pivot.x * W, py = q.dest.y + q.pivot.y * H;

    // Buffer point -> quad-local (s, t) in [0, 1]^2 with t up, then -> texel (u, v) with v down.
    float sx = cs / W, sy = -sn / W, s0 = (-cs * px + sn * (Hf - py)) / W + q.pivot.x;
    // These undo the rotation about the pivot: subtract the pivot, turn back by the angle, divide
    // by the size and add the pivot fraction. The minus in ty comes from the row flip.
    float tx = -sn / H, ty = -cs / H, t0 = (sn * px + cs * (Hf - py)) / H + q.pivot.y;
    float us = q.flipX ? -src.width : src.width, uc = q.flipX ? src.x + src.width : src.x;
    // Texel rows run down while t runs up, so the unflipped case is the one with the negative
    // factor: for a source at y 0 of height 8, t 0 gives 8 and t 1 gives 0.
    float vt = q.flipY ? src.height : -src.height, vc = q.flipY ? src.y : src.y + src.height;
    TexelMap map{us * sx, us * sy, us * s0 + uc, vt * tx, vt * ty, vt * t0 + vc};
    // A flip reverses the ends, hence the min and max below. For a source 10 wide with flipX, a
    // fill of 0 to 0.25 gives 10 and 7.5, so texels 7.5 to 10.
    float ua = us * fs0 + uc, ub = us * fs1 + uc, va = vt * ft0 + vc, vb = vt * ft1 + vc;
    canvas.DrawTexture(tex, map, {std::min(ua, ub), std::min(va, vb), std::max(ua, ub), std::max(va, vb)}, q.color);
}

void OffscreenRenderDevice::BeginTarget(int width, int height) {
    ++stats_.targets;
    targets_.emplace_back();
    targets_.back().Resize(width, height);
    SaveClips();
}

std::shared_ptr<Texture> OffscreenRenderDevice::EndTarget() {
    if (targets_.empty()) return nullptr;
    Canvas& c = targets_.back();
    int w = c.width(), h = c.height();
    auto texture = std::make_shared<Texture>(w, h, c.Take(), Texture::Alpha::Premultiplied);
    // Popped before the clips return, so that current() is already the outer canvas.
    targets_.pop_back();
    RestoreClips();
    return texture;
}

std::shared_ptr<Texture> OffscreenRenderDevice::ReadPixels() const {
    const Canvas& c = current();
    return std::make_shared<Texture>(c.width(), c.height(), c.pixels(), Texture::Alpha::Premultiplied);
}

void OffscreenRenderDevice::ApplyClip() {
    Canvas& c = current();
    auto r = clip();
    if (!r) return c.SetClip(c.full());
    auto H = static_cast<float>(c.height());
    // Edges are rounded, not sizes, so clips that share an edge meet without a gap: x 10.4 with
    // width 5.2 becomes 10 to 16.
    c.SetClip({static_cast<int>(std::lround(r->x)), static_cast<int>(std::lround(H - (r->y + r->height))),
               static_cast<int>(std::lround(r->x + r->width)), static_cast<int>(std::lround(H - r->y))});
}

}  // namespace engine
