/*
 * Presents finished frames in an SDL window and turns SDL's events into the engine's own. Open
 * builds the video subsystem, window, renderer and frame texture in that order, and Impl owns them
 * and undoes them in reverse, even after a partial start. The base class holds the frame; EndFrame
 * copies it into the texture, scales it to the window and presents it. PollEvents reports pointer
 * positions in the same frame pixels, with y turned to point up.
 */
#include "engine/render/WindowRenderDevice.h"

#include <SDL.h>

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

struct WindowRenderDevice::Impl {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    int textureW = 0, textureH = 0;
    bool accelerated = false;

    // Children go before what they were made from: texture, renderer, window, then the subsystem.
    // Null handles are skipped, so this also cleans up when Open gives up halfway.
    ~Impl() {
        if (texture) SDL_DestroyTexture(texture);
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    // Logical size = frame size, so SDL scales drawing and pointer coordinates alike.
    bool Fit(int w, int h) {
        // Keeps the texture while the frame size is unchanged, so a normal frame allocates
        // nothing. After a failed creation the handle is null, so the next call tries again even
        // at the same size.
        if (texture && w == textureW && h == textureH) return true;
        if (texture) SDL_DestroyTexture(texture);
        texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
        textureW = w, textureH = h;
        SDL_RenderSetLogicalSize(renderer, w, h);
        return texture != nullptr;
    }
};

std::unique_ptr<WindowRenderDevice> WindowRenderDevice::Open(const std::string& title, int width, int height,
                                                             bool accelerated) {
    // Quit signals are the application's to handle (SDL's handlers would only queue an event).
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // Fails before Impl exists, so its destructor does not quit a subsystem that never started.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        log::Error(std::string("no display for a window: ") + SDL_GetError());
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();  // from here on it quits the video subsystem
    // A phone-shaped frame rarely fits a desktop: scale the window down to 90% of the display.
    SDL_Rect usable{0, 0, width, height};
    // The rectangle starts as the requested size, which gives the scale below something usable if
    // SDL cannot report the bounds.
    SDL_GetDisplayUsableBounds(0, &usable);
    // The tighter side decides, and the window is never enlarged. A 1080 x 1920 frame on a usable
    // area of 1920 x 1040 gives 1.6 and 0.4875, so the window is about 526 x 936. The frame itself
    // keeps its full size.
    float scale = std::min({1.f, 0.9f * static_cast<float>(usable.w) / static_cast<float>(std::max(width, 1)),
                            0.9f * static_cast<float>(usable.h) / static_cast<float>(std::max(height, 1))});
    impl->window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                    std::max(1, static_cast<int>(static_cast<float>(width) * scale)),
                                    std::max(1, static_cast<int>(static_cast<float>(height) * scale)),
                                    SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!impl->window) {
        log::Error(std::string("window cannot be opened: ") + SDL_GetError());
        return nullptr;
    }
    if (accelerated) impl->renderer = SDL_CreateRenderer(impl->window, -1, SDL_RENDERER_ACCELERATED);
    // Runs both when software drawing was asked for and when the accelerated renderer could not be
    // made.
    if (!impl->renderer) impl->renderer = SDL_CreateRenderer(impl->window, -1, SDL_RENDERER_SOFTWARE);
    if (!impl->renderer) {
        log::Error(std::string("window renderer cannot be made: ") + SDL_GetError());
        return nullptr;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(impl->renderer, &info);
    // Asks the renderer actually obtained, since the fallback may have replaced the one requested.
    // The zeroed info reads as not accelerated if the query fails.
    impl->accelerated = (info.flags & SDL_RENDERER_ACCELERATED) != 0;
    // Makes the texture now, so a failure shows up as a null device here and not as missing frames
    // later.
    if (!impl->Fit(width, height)) {
        log::Error(std::string("window frame texture cannot be made: ") + SDL_GetError());
        return nullptr;
    }
    // The constructor is private, which rules out std::make_unique.
    return std::unique_ptr<WindowRenderDevice>(new WindowRenderDevice(width, height, std::move(impl)));
}

WindowRenderDevice::WindowRenderDevice(int width, int height, std::unique_ptr<Impl> impl)
    : OffscreenRenderDevice(width, height), impl_(std::move(impl)) {}

// Defined here because destroying impl_ needs the complete Impl, which the header only declares.
WindowRenderDevice::~WindowRenderDevice() = default;

bool WindowRenderDevice::accelerated() const { return impl_->accelerated; }

void WindowRenderDevice::EndFrame() {
    const Canvas& f = frame();
    // An empty frame, or one whose texture cannot be made, is skipped and the window keeps what it
    // showed. A frame of a new size gets a new texture and logical size here.
    if (f.width() == 0 || !impl_->Fit(f.width(), f.height())) return;
    // The pitch is in bytes. The texture's ARGB8888 format has the same layout as Pixel, so rows
    // are copied without conversion.
    SDL_UpdateTexture(impl_->texture, nullptr, f.pixels().data(), f.width() * static_cast<int>(sizeof(Pixel)));
    // Black fills the bars left where the window's shape differs from the frame's.
    SDL_SetRenderDrawColor(impl_->renderer, 0, 0, 0, 255);
    SDL_RenderClear(impl_->renderer);
    SDL_RenderCopy(impl_->renderer, impl_->texture, nullptr, nullptr);
    SDL_RenderPresent(impl_->renderer);
}

void WindowRenderDevice::PollEvents(std::vector<WindowEvent>& out) {
    // SDL counts y down from the top and the engine up from the bottom: in a frame 1920 high,
    // SDL's y = 100 becomes 1820.
    auto at = [&](int x, int y) { return Vec2{static_cast<float>(x), static_cast<float>(frame().height() - y)}; };
    SDL_Event e;
    // Drains the whole queue; events without a case here are dropped.
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT: out.push_back({WindowEvent::Type::Quit, {}}); break;
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.button == SDL_BUTTON_LEFT) out.push_back({WindowEvent::Type::PointerDown, at(e.button.x, e.button.y)});
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.button == SDL_BUTTON_LEFT) out.push_back({WindowEvent::Type::PointerUp, at(e.button.x, e.button.y)});
                break;
            case SDL_MOUSEMOTION:
                // Remembered because the wheel case below takes its position from the last motion.
                pointer_ = at(e.motion.x, e.motion.y);
                out.push_back({WindowEvent::Type::PointerMove, pointer_});
                break;
            case SDL_MOUSEWHEEL:
                out.push_back({WindowEvent::Type::Wheel, pointer_,
                               {static_cast<float>(e.wheel.x), static_cast<float>(e.wheel.y)}});
                break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_FOCUS_GAINED: out.push_back({WindowEvent::Type::FocusGained, {}}); break;
                    case SDL_WINDOWEVENT_FOCUS_LOST: out.push_back({WindowEvent::Type::FocusLost, {}}); break;
                    case SDL_WINDOWEVENT_MINIMIZED: out.push_back({WindowEvent::Type::Minimized, {}}); break;
                    case SDL_WINDOWEVENT_RESTORED: out.push_back({WindowEvent::Type::Restored, {}}); break;
                    default: break;
                }
                break;
            default: break;
        }
    }
}

}  // namespace engine
