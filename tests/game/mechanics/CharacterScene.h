/*
 * Loads a fixture scene into the headless world and answers path-based questions about it. The
 * audio root and the time scale are static engine settings shared between tests, so SetUp
 * redirects the first and TearDown puts both back. A test calls LoadFixture first, then advances
 * time and reads the scene through the helpers.
 */
#pragma once
// A character or level fixture scene (tests/fixtures/<folder>/) on the mechanics' headless
// stage, with readers for what a player sees: the animation playing, a label's text, a bubble.
#include <string>

#include "MechanicsScene.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Time.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/Text.h"
#include "toolkit/localization/API.h"

namespace vorn::testing {

class CharacterScene : public MechanicsScene {
  protected:
    void SetUp() override {
        MechanicsScene::SetUp();
        engine::AudioClip::SetRoot("tests/fixtures/characters/audio");
    }
    void TearDown() override {
        MechanicsScene::TearDown();
        engine::AudioClip::SetRoot("assets/audio");
        engine::Time::SetTimeScale(1);
    }
    // The ASSERT leaves just this helper when loading fails; the calling test goes on.
    void LoadFixture(const std::string& path) {
        ASSERT_TRUE(
            engine::LoadSceneFile(world().scenes().GetActiveScene(), "tests/fixtures/" + path));
        Frames(1);
    }
    // By path from a root object, active or not.
    engine::GameObject& Any(const std::string& path) {
        // "Level/Dad/DadBubble" splits into the root "Level" and the rest "Dad/DadBubble". With no
        // slash, substr(0, npos) is the entire path.
        const auto slash = path.find('/');
        engine::GameObject& root = Obj(path.substr(0, slash));
        if (slash == std::string::npos) return root;
        engine::Transform* t = root.transform().Find(path.substr(slash + 1));
        EXPECT_NE(t, nullptr) << "no object " << path;
        // A reference must be returned, and EXPECT_NE does not stop the function, so a missing
        // object ends the test by exception.
        if (!t) throw std::runtime_error("no object " + path);
        return t->gameObject();
    }
    // "" when nothing plays.
    std::string Playing(const std::string& path) {
        auto* skeleton = Obj(path).GetComponent<engine::SkeletonAnimation>();
        if (!skeleton || !skeleton->valid()) return "";
        auto entry = skeleton->animationState()->GetCurrent(0);
        return entry ? entry->animation().name : "";
    }
    // Unlike Playing, this needs a SkeletonAnimation on the object; with nothing on track 0 it
    // returns false.
    bool Looping(const std::string& path) {
        auto entry =
            Obj(path).GetComponent<engine::SkeletonAnimation>()->animationState()->GetCurrent(0);
        return entry && entry->loop();
    }
    std::string Label(const std::string& path) {
        return Any(path).GetComponent<engine::ui::Text>()->text;
    }
    static std::string Text(VornToolKit::WordIDs id) { return VornToolKit::API::GetText(id); }
    bool Shown(const std::string& path) { return Any(path).activeInHierarchy(); }
};

}  // namespace vorn::testing
