#pragma once
// An SDL2 window showing the frames the pixel back end draws: each frame is uploaded to one
// streaming texture and scaled to the window (letterboxed), by the GPU when SDL offers an
// accelerated renderer, else by SDL's software renderer. Pixels match the headless back end.
#include <memory>
#include <string>
#include <vector>

#include "engine/render/OffscreenRenderDevice.h"

namespace engine {

struct WindowEvent {
    enum class Type { Quit, PointerDown, PointerMove, PointerUp, Wheel, FocusGained, FocusLost, Minimized, Restored };
    Type type;
    Vec2 position;  // frame pixels, origin bottom-left (pointer and wheel events)
    Vec2 delta{};   // wheel notches, positive up and right
};

class WindowRenderDevice final : public OffscreenRenderDevice {
public:
    // Null, with a logged error, when no display or renderer can be had.
    static std::unique_ptr<WindowRenderDevice> Open(const std::string& title, int width, int height,
                                                    bool accelerated = true);
    ~WindowRenderDevice() override;

    void EndFrame() override;
    // Appends the window's pending events.
    void PollEvents(std::vector<WindowEvent>& out);
    bool accelerated() const;

private:
    struct Impl;
    WindowRenderDevice(int width, int height, std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
    Vec2 pointer_;  // where the mouse last was, for wheel events
};

}  // namespace engine
