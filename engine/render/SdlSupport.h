#pragma once
// Private to engine/render: SDL surfaces to and from textures. Not for other folders.
#include <SDL.h>

#include <memory>
#include <vector>

#include "engine/render/Texture.h"

namespace engine::sdl {

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// Copies any surface into a texture (converted to ARGB8888); null if SDL cannot convert it.
std::shared_ptr<Texture> ToTexture(SDL_Surface* surface);
// An ARGB8888 surface over straight-alpha pixels (valid while they live).
SurfacePtr Borrow(std::vector<Pixel>& pixels, int width, int height);

}  // namespace engine::sdl
