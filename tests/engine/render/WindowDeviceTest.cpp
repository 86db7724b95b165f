// The window back end under SDL's dummy video driver: it opens without a display server,
// draws like the off-screen one and presents.
#include <gtest/gtest.h>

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
