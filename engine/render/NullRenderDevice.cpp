/*
 * Frame and target calls keep only sizes and counters; open targets stack their sizes, and the
 * innermost one answers width() and height().
 */
#include "engine/render/NullRenderDevice.h"

#include "engine/render/Texture.h"

namespace engine {

void NullRenderDevice::BeginFrame(int width, int height) {
    ++stats_.frames;
    width_ = width;
    height_ = height;
}

void NullRenderDevice::BeginTarget(int width, int height) {
    ++stats_.targets;
    targets_.push_back({width, height});
    SaveClips();
}

std::shared_ptr<Texture> NullRenderDevice::EndTarget() {
    // With no target open, the clips are left alone.
    if (targets_.empty()) return nullptr;
    Size s = targets_.back();
    targets_.pop_back();
    RestoreClips();
    return std::make_shared<Texture>(s.x, s.y, 0xFF000000u);
}

}  // namespace engine
