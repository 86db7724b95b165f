#pragma once
// A small off-screen world for render tests: a 200 x 100 screen, an off-screen render system,
// and a camera that shows 100 pixels per world unit centred on the origin.
#include <cstdio>
#include <memory>
#include <string>

#include "engine/core/Camera.h"
#include "engine/render/OffscreenRenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteCache.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "tests/support/HeadlessFixture.h"

namespace render_test {

inline constexpr int kWidth = 200, kHeight = 100;

// "#RRGGBBAA", so a failing pixel comparison reads as a colour.
inline std::string Hex(engine::Pixel p) {
    char out[10];
    std::snprintf(out, sizeof out, "#%06X%02X", p & 0xFFFFFFu, p >> 24);
    return out;
}

// A pixel of a picture by screen coordinates (origin bottom-left).
inline std::string PixelAt(const engine::Texture& t, int x, int y) { return Hex(t.At(x, t.height() - 1 - y)); }

class RenderTest : public vorn::testing::HeadlessTest {
protected:
    void SetUp() override {
        engine::Screen::Set(kWidth, kHeight, 96);
        system_ = std::make_unique<engine::RenderSystem>(std::make_unique<engine::OffscreenRenderDevice>(kWidth, kHeight));
    }
    void TearDown() override {
        system_.reset();
        HeadlessTest::TearDown();
        engine::Screen::Set(1080, 1920, 420);
    }

    engine::RenderSystem& system() { return *system_; }
    void ResetSystem(std::unique_ptr<engine::RenderDevice> device) {
        system_.reset();
        system_ = std::make_unique<engine::RenderSystem>(std::move(device));
    }

    engine::Camera& MakeCamera(engine::Color background = {0, 0, 0, 1}) {
        auto& go = Make("Main Camera");
        go.SetTag("MainCamera");
        auto& camera = go.AddComponent<engine::Camera>();
        camera.orthographicSize = 0.5f;
        camera.backgroundColor = background;
        return camera;
    }

    engine::SpriteRenderer& MakeSprite(const std::string& key, engine::Vec3 position, int order = 0,
                                       engine::Transform* parent = nullptr) {
        auto& go = Make(key, parent);
        go.transform().SetPosition(position);
        auto& r = go.AddComponent<engine::SpriteRenderer>();
        r.sprite = engine::SpriteCache::Load(key);
        r.sortingOrder = order;
        return r;
    }

    // The current frame, through a PNG written and read back.
    std::shared_ptr<engine::Texture> Screenshot() {
        std::string path = ::testing::TempDir() + "render_shot_" +
                           ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".png";
        EXPECT_TRUE(system().SaveScreenshot(path));
        auto picture = engine::Texture::Load(path);
        std::remove(path.c_str());
        return picture;
    }

private:
    std::unique_ptr<engine::RenderSystem> system_;
};

}  // namespace render_test
