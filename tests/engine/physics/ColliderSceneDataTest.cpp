/*
 * Loads scene text with colliders into the active scene, then checks the fields that were read and
 * the shapes that physics queries hit. A malformed path must make the load fail and be logged with
 * its position in the data.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/reflect/SceneFile.h"
#include "tests/support/HeadlessFixture.h"

using namespace engine;

namespace {

class ColliderSceneData : public vorn::testing::HeadlessTest {
protected:
    bool Load(const std::string& text) {
        // The last argument names the source in log messages, which the bad path test searches
        // for.
        return LoadSceneText(SceneManager::Get().GetActiveScene(), text, "colliders.json");
    }
    template <class T>
    static T& On(const char* name) {
        GameObject* go = GameObject::Find(name);
        EXPECT_NE(go, nullptr) << name;
        return *go->GetComponent<T>();
    }
};

TEST_F(ColliderSceneData, ReadsEveryColliderField) {
    ASSERT_TRUE(Load(R"([
      {"name": "Slot", "tag": "Slot", "components": [
        {"type": "BoxCollider2D", "fields": {"size": [2, 0.5], "offset": [1, 0], "isTrigger": true}}]},
      {"name": "Ball", "components": [{"type": "CircleCollider2D", "enabled": false, "fields": {"radius": 1.5}}]},
      {"name": "Pose", "transform": {"position": [10, 0, 0]}, "components": [{"type": "PolygonCollider2D", "fields": {
        "paths": [[[0, 0], [1, 0], [0, 1]], [[2, 2], [3, 2], [3, 3], [2, 3]]]}}]}
    ])"));
    auto& box = On<BoxCollider2D>("Slot");
    EXPECT_EQ(box.size, (Vec2{2, 0.5f}));
    EXPECT_EQ(box.offset, (Vec2{1, 0}));
    EXPECT_TRUE(box.isTrigger);
    auto& ball = On<CircleCollider2D>("Ball");
    EXPECT_FLOAT_EQ(ball.radius, 1.5f);
    EXPECT_FALSE(ball.enabled());
    auto& poly = On<PolygonCollider2D>("Pose");
    ASSERT_EQ(poly.pathCount(), 2);
    EXPECT_EQ(poly.GetPath(1)[2], (Vec2{3, 3}));

    // What was read is what collides.
    Frames(1);
    // The box is 2 by 0.5 around (1, 0), so it spans x 0 to 2 and y -0.25 to 0.25. Without the
    // offset it would end at x = 1 and miss this point.
    EXPECT_EQ(Physics2D::OverlapPoint({1.9f, 0.2f}), &box);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 1.2f}), nullptr);  // the ball is off
    // Pose stands at x = 10, so this is (2.5, 2.5) in its own space, inside the second path's
    // square.
    EXPECT_EQ(Physics2D::OverlapPoint({12.5f, 2.5f}), &poly);
    // Locally (0.8, 0.8). The triangle's slanted side is x + y = 1 and the sum here is 1.6, so the
    // point is outside although it lies within the triangle's bounding box.
    EXPECT_EQ(Physics2D::OverlapPoint({10.8f, 0.8f}), nullptr);
}

TEST_F(ColliderSceneData, BadPathsAreReportedWithTheirPlace) {
    log::Quiet quiet;
    EXPECT_FALSE(Load(R"([{"name": "Pose", "components": [{"type": "PolygonCollider2D", "fields": {
        "paths": [[[0, 0], [1, "x"], [0, 1]]]}}]}])"));
    bool named = false;
    // File name and place must appear in the same entry. "/paths/0/1" is the second point of the
    // first path, the one holding "x".
    for (auto& e : log::Recent())
        named |= e.text.find("colliders.json") != std::string::npos &&
                 e.text.find("/paths/0/1") != std::string::npos;
    EXPECT_TRUE(named);
}

}  // namespace
