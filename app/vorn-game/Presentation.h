#pragma once
// What the player sees and hears: the render system (a window, or off-screen when headless),
// the audio device and the window's input, fed to the engine's pointer.
#include <memory>
#include <string>

namespace engine {
class RenderSystem;
class World;
namespace scenario {
class Recorder;
}
}  // namespace engine

namespace vorn {

class Presentation {
public:
    // Sprites, skeletons and clips are read below the asset root of engine::Resources.
    explicit Presentation(bool headless);
    ~Presentation();

    // Feeds the window's events to the engine (and the pointer's to the recorder, when there is
    // one); false once the window was closed.
    bool PumpEvents(engine::World& world, engine::scenario::Recorder* recorder = nullptr);
    bool Screenshot(const std::string& path);
    bool windowed() const { return window_ != nullptr; }

private:
    std::unique_ptr<engine::RenderSystem> render_;
    void* window_ = nullptr;  // the render system's window device, when there is one
};

}  // namespace vorn
