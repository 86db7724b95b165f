/*
 * Converts between SDL surfaces and pixel vectors, copying in one direction and sharing memory in
 * the other.
 */
#include "engine/render/SdlSupport.h"

#include <cstring>

namespace engine::sdl {

std::shared_ptr<Texture> ToTexture(SDL_Surface* surface) {
    if (!surface) return nullptr;
    SurfacePtr argb(SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0));
    if (!argb) return nullptr;
    std::vector<Pixel> pixels(static_cast<std::size_t>(argb->w) * argb->h);
    SDL_LockSurface(argb.get());
    // Copies row by row because a surface's pitch may be larger than its width times four bytes.
    for (int y = 0; y < argb->h; ++y)
        std::memcpy(&pixels[static_cast<std::size_t>(y) * argb->w], static_cast<const char*>(argb->pixels) + y * argb->pitch,
                    sizeof(Pixel) * argb->w);
    SDL_UnlockSurface(argb.get());
    return std::make_shared<Texture>(argb->w, argb->h, std::move(pixels));
}

// Nothing is copied: the surface points into the vector, so resizing that vector also invalidates
// it.
SurfacePtr Borrow(std::vector<Pixel>& pixels, int width, int height) {
    return SurfacePtr(
        SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), width, height, 32, width * 4, SDL_PIXELFORMAT_ARGB8888));
}

}  // namespace engine::sdl
