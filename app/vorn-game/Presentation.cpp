/*
 * Brings up sound and drawing for a run and carries the window's events into the engine. The
 * constructor chooses between silent, off-screen output and the real devices; from then on window_
 * being null or not decides whether events are polled and each frame is drawn. Pointer events go
 * to the recorder, when there is one, and then to the input system.
 */
#include "Presentation.h"

#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/WindowRenderDevice.h"
#include "engine/scenario/Recorder.h"
#include "engine/ui/UiSystem.h"

namespace vorn {

Presentation::Presentation(bool headless) {
    engine::AudioDevice::Open(headless ? engine::AudioBackend::Silent : engine::AudioBackend::Device);
    auto device = engine::RenderSystem::CreateDevice(headless ? engine::RenderBackend::Offscreen
                                                              : engine::RenderBackend::Window);
    // Has to happen before the move below, which empties device. The pointer does not own
    // anything, and it is null when the device is not a window.
    window_ = dynamic_cast<engine::WindowRenderDevice*>(device.get());
    render_ = std::make_unique<engine::RenderSystem>(std::move(device));
    // Headless frames are drawn only when a screenshot asks for one.
    render_->drawEveryFrame = window_ != nullptr;
}

// Defined here because the header only forward-declares RenderSystem, and unique_ptr needs the
// complete type to delete it.
Presentation::~Presentation() = default;

bool Presentation::PumpEvents(engine::World& world, engine::scenario::Recorder* recorder) {
    if (!window_) return true;
    std::vector<engine::WindowEvent> events;
    // The void pointer was stored from this exact type, which is what makes the cast back valid.
    static_cast<engine::WindowRenderDevice*>(window_)->PollEvents(events);
    using T = engine::WindowEvent::Type;
    for (const auto& e : events) {
        switch (e.type) {
            // Events after the quit in the same batch are dropped.
            case T::Quit: return false;
            case T::PointerDown:
                if (recorder) recorder->PointerDown(e.position);
                engine::Input::InjectPointerDown(e.position);
                break;
            case T::PointerMove:
                if (recorder) recorder->PointerMove(e.position);
                engine::Input::InjectPointerMove(e.position);
                break;
            case T::PointerUp:
                if (recorder) recorder->PointerUp(e.position);
                engine::Input::InjectPointerUp(e.position);
                break;
            case T::Wheel:
                if (auto* ui = engine::ui::UiSystem::Current()) ui->Scroll(e.position, e.delta);
                break;
            // Focus and pause are not handed to the recorder here; RunGame subscribes it to the
            // world's own notifications.
            case T::FocusGained: world.SetApplicationFocus(true); break;
            case T::FocusLost: world.SetApplicationFocus(false); break;
            case T::Minimized: world.SetApplicationPause(true); break;
            case T::Restored: world.SetApplicationPause(false); break;
        }
    }
    return true;
}

bool Presentation::Screenshot(const std::string& path) { return render_->SaveScreenshot(path); }

}  // namespace vorn
