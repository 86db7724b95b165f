// Frame logic of a level while the player drags: 40 drag objects, 40 drop targets and 10
// skeletal characters, one object held and moved every frame. Target: 0.2 ms per frame.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/kv/PlayerPrefs.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteCache.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/skeleton/MeshRenderer.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "game/mechanics/DragDrop.h"
#include "game/mechanics/DragDropController.h"
#include "game/mechanics/DragDropRightPos.h"
#include "game/mechanics/KidAnimations.h"
#include "game/shell/LevelLoader.h"

namespace {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

// Builds a level in code, presses on its first item and times one world step per iteration while
// the finger circles. The objects are created through static calls, so the World is constructed
// before BuildLevel runs, and it is stepped twice before the press. Setup, press and release stay
// outside the timed loop. One check before the loop requires a held item and a loaded skeleton,
// and one after it requires that the item has left its starting place.
constexpr int kObjects = 40;
constexpr int kCharacters = 10;

void BuildLevel() {
    auto& camera = GameObject::Create("Main Camera");
    camera.SetTag("MainCamera");
    camera.transform().SetPosition({0, 0, -10});
    camera.AddComponent<engine::Camera>().orthographicSize = 8;

    auto& root = GameObject::Create("Level");
    root.AddComponent<game::LevelLoader>();
    auto& controller =
        GameObject::Create("Drag", &root.transform()).AddComponent<game::DragDropController>();
    auto sprite = engine::SpriteCache::Load("shape:circle:#FF8800:64");
    for (int i = 0; i < kObjects; ++i) {
        // Ten columns 1.6 apart and four rows. For i = 23 the column is 3 and the row 2, so x is
        // -2.7, the slot lies at y = -3 and the item at y = 4.
        const float x = -7.5f + static_cast<float>(i % 10) * 1.6f;
        const float y = static_cast<float>(i / 10);
        auto& slot = GameObject::Create("Slot" + std::to_string(i), &root.transform());
        slot.transform().SetPosition({x, -y - 1, 0});
        auto& target = slot.AddComponent<game::DragDropRightPos>();

        auto& item = GameObject::Create("Item" + std::to_string(i), &root.transform());
        item.transform().SetPosition({x, y + 2, 0});
        item.AddComponent<engine::SpriteRenderer>().sprite = sprite;
        item.AddComponent<engine::BoxCollider2D>();
        auto& drag = item.AddComponent<game::DragDrop>();
        // Each item lists a single target, the slot made in the same pass.
        drag.ListTargetPos.push_back(&target);
        drag.moveBackWhenWrongPos = true;
        controller.ListObject.push_back(&drag);
    }
    for (int i = 0; i < kCharacters; ++i) {
        auto& kid = GameObject::Create("Kid" + std::to_string(i), &root.transform());
        kid.transform().SetPosition({-7.5f + static_cast<float>(i) * 1.6f, -6, 0});
        auto& skeleton = kid.AddComponent<engine::SkeletonAnimation>();
        skeleton.skeletonDataAsset = "kid";
        // Fields set after AddComponent: load and start the idle loop by hand.
        if (skeleton.Initialize()) skeleton.animationState()->SetAnimation(0, "idle", true);
        kid.AddComponent<engine::MeshRenderer>();
        kid.AddComponent<game::KidAnimations>();
        kid.AddComponent<game::DragDropRightPos>();
    }
}

void BM_FrameWhileDragging(benchmark::State& state) {
    engine::PlayerPrefs::Use(nullptr);
    engine::Resources::SetAssetRoot("assets");
    engine::Screen::Set(1024, 1024, 160);
    engine::World world;
    BuildLevel();
    world.StepFrames(2);

    // Press the first item and keep moving the finger in a small circle.
    auto* camera = engine::Camera::main();
    // BuildLevel puts Item0 here: column 0, row 0, raised by 2. The check after the loop repeats
    // these numbers, so a change to the grid must reach both places.
    Vec2 grab = camera->WorldToScreenPoint({-7.5f, 2, 0}).xy();
    engine::Input::InjectPointerDown(grab);
    world.Step();
    auto* held = GameObject::Find("Level/Item0")->GetComponent<game::DragDrop>();
    auto* kid = GameObject::Find("Level/Kid0")->GetComponent<engine::SkeletonAnimation>();
    // Without these the loop would time a lighter frame than intended. If both fail, the message
    // names the held object.
    if (!held->isTouching || !kid->valid()) {
        state.SkipWithError(held->isTouching ? "no skeleton" : "no held object");
        return;
    }
    int frame = 0;
    for (auto _ : state) {
        // One turn takes 120 frames; at frame 30 the offset from the grab point is (200, -200).
        // The x offset stays between 100 and 300, so the finger never returns to the press point
        // during the loop.
        const float t = static_cast<float>(frame++ % 120) / 120.f * 6.2831853f;
        engine::Input::InjectPointerMove(grab +
                                         Vec2{200 + 100 * std::cos(t), -300 + 100 * std::sin(t)});
        world.Step();
    }
    if (held->transform().position() == Vec3{-7.5f, 2, 0})
        state.SkipWithError("the held object never moved");
    engine::Input::InjectPointerUp(grab);
    world.Step();
}
BENCHMARK(BM_FrameWhileDragging)->Unit(benchmark::kMicrosecond);

}  // namespace
