#include "engine/render/Shapes.h"

#include <algorithm>
#include <cmath>

namespace engine::shapes {

std::shared_ptr<Texture> RoundRect(int width, int height, float radius, Color color) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    float hx = static_cast<float>(width) / 2, hy = static_cast<float>(height) / 2;
    float r = std::clamp(radius, 0.f, std::min(hx, hy));
    Pixel rgb = PackColor(color) & 0x00FFFFFFu;
    float alpha = std::clamp(color.a, 0.f, 1.f);
    const auto full = static_cast<Pixel>(std::lround(alpha * 255));  // inside the edge
    std::vector<Pixel> pixels(static_cast<std::size_t>(width) * height);
    auto at = [&](int x, int y) -> Pixel& { return pixels[static_cast<std::size_t>(y) * width + x]; };
    // The box is symmetric about both axes: one quarter is computed and mirrored.
    for (int y = 0; y < (height + 1) / 2; ++y) {
        const float qy = std::fabs(static_cast<float>(y) + 0.5f - hy) - (hy - r);
        for (int x = 0; x < (width + 1) / 2; ++x) {
            // Signed distance to the rounded box; half a pixel of it is the anti-aliased edge.
            // Only the corners need the root (as hypotf computes it, without its overflow care).
            const float qx = std::fabs(static_cast<float>(x) + 0.5f - hx) - (hx - r);
            const float ox = std::max(qx, 0.f), oy = std::max(qy, 0.f);
            const float outside =
                ox > 0 && oy > 0 ? static_cast<float>(std::sqrt(double(ox) * ox + double(oy) * oy)) : ox + oy;
            const float d = outside + std::min(std::max(qx, qy), 0.f) - r;
            const auto a = d <= -0.5f ? full : static_cast<Pixel>(std::lround(std::clamp(0.5f - d, 0.f, 1.f) * alpha * 255));
            const Pixel p = a ? (a << 24) | rgb : 0;
            at(x, y) = at(width - 1 - x, y) = at(x, height - 1 - y) = at(width - 1 - x, height - 1 - y) = p;
        }
    }
    return std::make_shared<Texture>(width, height, std::move(pixels));
}

std::shared_ptr<Texture> Circle(int diameter, Color color) {
    return RoundRect(diameter, diameter, static_cast<float>(diameter) / 2, color);
}

std::shared_ptr<Texture> Checker(int size, int cell) {
    cell = std::max(cell, 1);
    std::vector<Pixel> pixels(static_cast<std::size_t>(size) * size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            pixels[static_cast<std::size_t>(y) * size + x] = ((x / cell + y / cell) % 2) ? 0xFF000000u : 0xFFFF00FFu;
    return std::make_shared<Texture>(size, size, std::move(pixels));
}

}  // namespace engine::shapes
