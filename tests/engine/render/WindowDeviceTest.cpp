// The window back end under SDL's dummy video driver: it opens without a display server,
// draws like the off-screen one and presents.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstdlib>

#include "RenderFixture.h"
#include "engine/render/WindowRenderDevice.h"

namespace render_test {
namespace {

TEST(WindowDevice, OpensDrawsAndPresentsOnTheDummyDriver) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    auto window = engine::WindowRenderDevice::Open("test", 64, 48);
    ASSERT_TRUE(window);
    window->BeginFrame(64, 48);
    window->Clear({0, 0, 1, 1});
    window->FillRect({0, 0, 8, 8}, {1, 0, 0, 1});
    window->EndFrame();
    std::vector<engine::WindowEvent> events;
    window->PollEvents(events);
    auto pixels = window->ReadPixels();
    EXPECT_EQ(PixelAt(*pixels, 1, 1), "#FF0000FF");
    EXPECT_EQ(PixelAt(*pixels, 40, 40), "#0000FFFF");
}

}  // namespace
}  // namespace render_test

namespace render_test {
namespace {

// Mouse events arrive in frame pixels with the origin at the bottom left; the wheel carries
// the place the mouse last moved to.
TEST(WindowDevice, MouseAndWheelEventsInFramePixels) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    auto window = engine::WindowRenderDevice::Open("test", 64, 48, false);
    ASSERT_TRUE(window);
    window->BeginFrame(64, 48);
    window->EndFrame();
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 10;
    motion.motion.y = 8;
    SDL_PushEvent(&motion);
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = -2;
    SDL_PushEvent(&wheel);
    std::vector<engine::WindowEvent> events;
    window->PollEvents(events);
    using T = engine::WindowEvent::Type;
    auto it = std::find_if(events.begin(), events.end(), [](auto& e) { return e.type == T::Wheel; });
    ASSERT_NE(it, events.end());
    EXPECT_EQ(it->position, (engine::Vec2{10, 40}));
    EXPECT_EQ(it->delta, (engine::Vec2{0, -2}));
}

}  // namespace
}  // namespace render_test
