/*
 * Draws a small doll through MeshRenderer into a device that stores quads instead of painting
 * them, then checks their order, place, size and tint. The fixture builds the camera and the doll,
 * and its Draw uses a new device for each call, so a result holds the quads of one draw only.
 * Between draws the tests change the animation, transform, colour or a slot's sprite and look for
 * the effect in the next list.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Camera.h"
#include "engine/render/RenderContext.h"
#include "engine/render/RenderDevice.h"
#include "engine/skeleton/MeshRenderer.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "tests/support/HeadlessFixture.h"

namespace {

using engine::QuadDraw;

// Keeps every quad it is asked to draw.
class RecordingDevice final : public engine::RenderDevice {
public:
    // Kept in call order, so a lower index means drawn earlier and lying further back.
    std::vector<QuadDraw> quads;
    int width() const override { return 200; }
    int height() const override { return 200; }
    void BeginFrame(int, int) override {}
    void EndFrame() override {}
    void Clear(engine::Color) override {}
    void DrawQuad(const QuadDraw& q) override { quads.push_back(q); }
    void FillRect(engine::Rect, engine::Color) override {}
    void BeginTarget(int, int) override {}
    std::shared_ptr<engine::Texture> EndTarget() override { return nullptr; }
    std::shared_ptr<engine::Texture> ReadPixels() const override { return nullptr; }

protected:
    void ApplyClip() override {}
};

// Two 50-pixel discs (half a unit) and a hidden slot; the bob moves only the head.
constexpr std::string_view kDollJson = R"({
  "slots": [
    {"name": "body", "sprite": "shape:circle:#3366FF:50"},
    {"name": "hat", "sprite": ""},
    {"name": "head", "sprite": "shape:circle:#FFCC00:50", "y": 0.5}
  ],
  "animations": {"nod": {"duration": 1, "motion": {"kind": "bob", "amount": 0.2, "slots": ["head"]}}}
})";

class MeshRendererTest : public vorn::testing::HeadlessTest {
protected:
    MeshRendererTest() {
        auto& cam = Make("Camera").AddComponent<engine::Camera>();
        cam.orthographicSize = 1;  // 200 pixels show 2 units: 100 pixels per unit, origin at (100, 100)
        camera = &cam;
        auto& go = Make("Doll");
        animation = &go.AddComponent<engine::SkeletonAnimation>();
        animation->Initialize(engine::ParseSkeletonData(kDollJson, "doll.json", "doll").data);
        renderer = &go.AddComponent<engine::MeshRenderer>();
    }
    std::vector<QuadDraw> Draw() {
        RecordingDevice device;
        engine::RenderContext context(device, *camera, {0, 0, 200, 200}, {});
        renderer->Draw(context);
        return device.quads;
    }
    // dest holds a corner and a size; the centre is what stays at the slot's position when the
    // scale changes.
    static engine::Vec2 Centre(const QuadDraw& q) { return {q.dest.x + q.dest.width / 2, q.dest.y + q.dest.height / 2}; }

    engine::Camera* camera = nullptr;
    engine::SkeletonAnimation* animation = nullptr;
    engine::MeshRenderer* renderer = nullptr;
};

TEST_F(MeshRendererTest, DrawsTheVisibleSlotsBackToFrontAtTheirPlaces) {
    auto quads = Draw();
    ASSERT_EQ(quads.size(), 2u);  // the empty hat slot draws nothing
    EXPECT_EQ(Centre(quads[0]), (engine::Vec2{100, 100}));
    // The head's y of 0.5 at 100 pixels per unit adds 50, so pixel y grows in the same direction
    // as world y.
    EXPECT_EQ(Centre(quads[1]), (engine::Vec2{100, 150}));
    EXPECT_FLOAT_EQ(quads[0].dest.width, 50);
}

TEST_F(MeshRendererTest, FollowsTheAnimationPoseAndTheTransform) {
    animation->animationState()->SetAnimation(0, "nod", false);
    Frames(15);  // the top of the bob
    renderer->transform().SetPosition({0.5f, 0, 0});
    renderer->transform().SetLocalScale({2, 2, 1});
    auto quads = Draw();
    ASSERT_EQ(quads.size(), 2u);
    EXPECT_NEAR(Centre(quads[0]).x, 150, 1e-3);
    // The pose offset joins the slot's position before the object's scale applies: 100 + 0.7 * 2 *
    // 100 = 240.
    EXPECT_NEAR(Centre(quads[1]).y, 100 + (0.5f + 0.2f) * 2 * 100, 0.5);
    EXPECT_FLOAT_EQ(quads[1].dest.width, 100);

    // Bounds are in world units. The body spans y -0.5 to 0.5, and the head, centred at 1.4, spans
    // 0.9 to 1.9.
    engine::Rect b = renderer->bounds();  // both discs, a unit wide at this scale
    EXPECT_NEAR(b.x, 0, 1e-3);
    EXPECT_NEAR(b.width, 1, 1e-3);
    EXPECT_NEAR(b.y, -0.5f, 1e-3);
    EXPECT_NEAR(b.y + b.height, 1.9f, 1e-2);
}

TEST_F(MeshRendererTest, ColourTintsEverySlotAndSkinChangesShowAtOnce) {
    renderer->color.a = 0.5f;
    auto quads = Draw();
    ASSERT_EQ(quads.size(), 2u);
    EXPECT_FLOAT_EQ(quads[1].color.a, 0.5f);

    const auto* first = quads[1].texture;
    // The head is slot 2 but quad 1, because the hat between them draws nothing. No frame runs
    // before the next Draw, so the renderer must look up the sprite when it draws.
    animation->skeleton()->slots()[2].sprite = "shape:circle:#FF0000:80";
    quads = Draw();
    EXPECT_NE(quads[1].texture, first);
    EXPECT_FLOAT_EQ(quads[1].dest.width, 80);
}

TEST_F(MeshRendererTest, WithoutASkeletonNothingIsDrawn) {
    // This object has no SkeletonAnimation, and both Draw and bounds have to cope with that.
    auto& lone = Make("Lone").AddComponent<engine::MeshRenderer>();
    RecordingDevice device;
    engine::RenderContext context(device, *camera, {0, 0, 200, 200}, {});
    lone.Draw(context);
    EXPECT_TRUE(device.quads.empty());
    EXPECT_EQ(lone.bounds().width, 0);
}

}  // namespace
