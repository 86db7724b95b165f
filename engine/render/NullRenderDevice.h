#pragma once
// The back end for tests and runs that need no pictures: keeps no pixels, counts what is drawn.
// Off-screen targets come back black at their size so capture flows still get a sprite.
#include <vector>

#include "engine/render/RenderDevice.h"

namespace engine {

class NullRenderDevice final : public RenderDevice {
public:
    NullRenderDevice(int width, int height) : width_(width), height_(height) {}

    int width() const override { return targets_.empty() ? width_ : targets_.back().x; }
    int height() const override { return targets_.empty() ? height_ : targets_.back().y; }
    void BeginFrame(int width, int height) override;
    void EndFrame() override {}
    void Clear(Color) override { ++stats_.clears; }
    void DrawQuad(const QuadDraw&) override { ++stats_.quads; }
    void FillRect(Rect, Color) override { ++stats_.rects; }
    void FillRoundRect(Rect, float, Color) override { ++stats_.rects; }
    void DrawText(const TextLayout&, Rect, Color = Color::white()) override { ++stats_.texts; }
    void BeginTarget(int width, int height) override;
    std::shared_ptr<Texture> EndTarget() override;
    std::shared_ptr<Texture> ReadPixels() const override { return nullptr; }

protected:
    void ApplyClip() override {}

private:
    struct Size {
        int x, y;
    };
    int width_, height_;
    std::vector<Size> targets_;
};

}  // namespace engine
