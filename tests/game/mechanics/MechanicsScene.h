#pragma once
// A level fixture scene from tests/fixtures/mechanics loaded into a headless world, with a
// finger to play it. The screen is 1024 x 1024 pixels and the fixture camera sees 16 x 16 world
// units, so world points map to whole pixels and catch-area bounds are exact.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/kv/PlayerPrefs.h"
#include "engine/reflect/SceneFile.h"
#include "engine/resources/Resources.h"
#include "tests/support/HeadlessFixture.h"
#include "tests/support/PointerDriver.h"
#include "toolkit/localization/API.h"

namespace vorn::testing {

class MechanicsScene : public HeadlessTest {
  protected:
    void SetUp() override {
        engine::PlayerPrefs::Use(nullptr);
        engine::Resources::SetAssetRoot("assets");
        VornToolKit::API::SetCurrentLanguage(VornToolKit::SupportedLanguages::English);
        engine::Screen::Set(1024, 1024, 160);
    }
    void TearDown() override {
        HeadlessTest::TearDown();
        engine::Screen::Set(1080, 1920, 420);
    }

    void Load(const std::string& file) {
        ASSERT_TRUE(engine::LoadSceneFile(world().scenes().GetActiveScene(),
                                          "tests/fixtures/mechanics/" + file));
        Frames(1);
    }
    engine::GameObject& Obj(const std::string& path) {
        engine::GameObject* o = engine::GameObject::Find(path);
        EXPECT_NE(o, nullptr) << "no object " << path;
        if (!o) throw std::runtime_error("no object " + path);
        return *o;
    }
    template <class T>
    T& Get(const std::string& path) {
        T* c = Obj(path).GetComponent<T>();
        if (!c) throw std::runtime_error("no component on " + path);
        return *c;
    }
    engine::Vec3 At(const std::string& path) { return Obj(path).transform().position(); }

    // Press on the object, move in five frames to `to`, lift, and let the landing tweens end.
    void Drag(engine::GameObject& item, engine::Vec3 to, double settle = 0.3) {
        finger.Press(item);
        finger.DragTo(to, 5);
        finger.Release();
        Seconds(settle);
    }

    PointerDriver finger{world()};
};

}  // namespace vorn::testing
