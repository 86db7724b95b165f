#pragma once
// The pixel back end: draws with pixman into memory, so it needs no display.
// Screenshots and captures read its pixels; the window back end presents them.
#include <memory>
#include <vector>

#include "engine/render/Canvas.h"
#include "engine/render/RenderDevice.h"

namespace engine {

class OffscreenRenderDevice : public RenderDevice {
public:
    OffscreenRenderDevice(int width, int height);
    ~OffscreenRenderDevice() override;

    int width() const override;
    int height() const override;
    void BeginFrame(int width, int height) override;
    void EndFrame() override {}
    void Clear(Color color) override;  // opaque: the frame is composited as an opaque picture
    void DrawQuad(const QuadDraw& quad) override;
    void FillRect(Rect rect, Color color) override;
    void BeginTarget(int width, int height) override;
    std::shared_ptr<Texture> EndTarget() override;
    std::shared_ptr<Texture> ReadPixels() const override;

protected:
    void ApplyClip() override;
    const Canvas& frame() const { return frame_; }

private:
    Canvas& current() { return targets_.empty() ? frame_ : targets_.back(); }
    const Canvas& current() const { return targets_.empty() ? frame_ : targets_.back(); }

    Canvas frame_;
    std::vector<Canvas> targets_;
    std::shared_ptr<Texture> white_;
};

}  // namespace engine
