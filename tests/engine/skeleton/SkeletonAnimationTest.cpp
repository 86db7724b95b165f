/*
 * Runs SkeletonAnimation in a headless scene and checks that it plays on game time, that a
 * coroutine can await an entry's completion, and that the component's asset fields take effect
 * when its object wakes. The first fixture hands parsed data straight to Initialize. The second
 * writes the hero JSON to a temporary folder and points SkeletonDataCache at it, so the component
 * finds its data by name.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "HeroSkeleton.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/reflect/SceneFile.h"
#include "engine/skeleton/MeshRenderer.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "tests/support/HeadlessFixture.h"
#include "tests/support/LogCapture.h"

namespace {

using engine::Routine;
using engine::SkeletonAnimation;
using engine::Time;

// Plays an animation and records the game time at which its first completion was awaited.
class Player : public engine::Behaviour {
public:
    // Stays at -1 until the wait ends, so the tests read a negative value as still waiting.
    double doneAt = -1;
    // The coroutine outlives the call, so name is taken by value, and character must exist when
    // the body runs. The local entry keeps the awaited completion alive while the coroutine is
    // suspended.
    Routine PlayAndWait(SkeletonAnimation& character, std::string name, bool loop) {
        auto entry = character.animationState()->SetAnimation(0, name, loop);
        co_await engine::WaitFor(entry->completion());
        doneAt = Time::time();
    }
};

class SkeletonAnimationTest : public vorn::testing::HeadlessTest {
protected:
    SkeletonAnimation& Character() {
        auto& go = Make("Hero");
        auto& sa = go.AddComponent<SkeletonAnimation>();
        sa.Initialize(vorn::testing::HeroData());
        return sa;
    }
};

TEST_F(SkeletonAnimationTest, AWaitEndsAtTheFirstCompletionOnGameTime) {
    SkeletonAnimation& hero = Character();
    Player& p = hero.gameObject().AddComponent<Player>();
    p.StartCoroutine(p.PlayAndWait(hero, "wave", false));
    // A frame is 1/60 second: 59 stop just short of the 1-second end, and the 60th must both
    // complete the entry and resume the coroutine.
    Frames(59);
    EXPECT_LT(p.doneAt, 0);
    Frames(1);
    EXPECT_NEAR(p.doneAt, 1.0, 1e-6);
}

TEST_F(SkeletonAnimationTest, AWaitOnALoopEndsAtTheEndOfItsFirstLoop) {
    SkeletonAnimation& hero = Character();
    Player& p = hero.gameObject().AddComponent<Player>();
    p.StartCoroutine(p.PlayAndWait(hero, "march", true));
    // March lasts 0.5 seconds, so 30 frames reach its first loop end; the wait ends there although
    // the loop has no last one.
    Frames(30);
    EXPECT_NEAR(p.doneAt, 0.5, 1e-6);
}

TEST_F(SkeletonAnimationTest, AWaitHoldsWhileTheGameIsPaused) {
    SkeletonAnimation& hero = Character();
    Player& p = hero.gameObject().AddComponent<Player>();
    p.StartCoroutine(p.PlayAndWait(hero, "wave", false));
    Frames(30);
    Time::SetTimeScale(0);
    // Ten seconds' worth of frames add no game time. After the pause 30 more frames finish the
    // animation, and doneAt reads 1.0 rather than 11.
    Frames(600);
    EXPECT_LT(p.doneAt, 0);
    EXPECT_NEAR(hero.animationState()->GetCurrent(0)->trackTime(), 0.5, 1e-4);
    Time::SetTimeScale(1);
    Frames(30);
    EXPECT_NEAR(p.doneAt, 1.0, 1e-6);
}

TEST_F(SkeletonAnimationTest, AnInactiveCharacterHoldsItsAnimation) {
    SkeletonAnimation& hero = Character();
    auto entry = hero.animationState()->SetAnimation(0, "wave", false);
    hero.gameObject().SetActive(false);
    // The track still reads 0 after these frames, and 60 more after waking play the whole second.
    Frames(120);
    EXPECT_DOUBLE_EQ(entry->trackTime(), 0);
    hero.gameObject().SetActive(true);
    Frames(60);
    EXPECT_TRUE(entry->completion().fired());
}

TEST_F(SkeletonAnimationTest, UpdatePosesTheSkeletonEachFrame) {
    SkeletonAnimation& hero = Character();
    hero.animationState()->SetAnimation(0, "wave", false);
    // Nothing here calls Update or Apply; the component advances its state and poses its skeleton
    // as frames run.
    Frames(15);  // a quarter second: the top of the bob
    EXPECT_NEAR(hero.skeleton()->slots()[0].pose.offset.y, 0.2f, 1e-3);
}

class SkeletonAssetFieldsTest : public vorn::testing::HeadlessTest {
protected:
    void SetUp() override {
        // The process id keeps test processes running side by side out of each other's folder.
        dir_ = std::filesystem::temp_directory_path() / ("vorn-skel-fields-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
        // The temporary stream closes at the end of the statement, so the file is complete before
        // anything loads it.
        std::ofstream(dir_ / "hero.json") << vorn::testing::kHeroJson;
        // The cache root is shared by the whole process, so it is saved here and put back in
        // TearDown.
        previous_ = engine::SkeletonDataCache::root();
        engine::SkeletonDataCache::SetRoot(dir_.string());
    }
    void TearDown() override {
        // The base class tears down first, while the cache root and the folder are still in place.
        HeadlessTest::TearDown();
        engine::SkeletonDataCache::SetRoot(previous_);
        std::filesystem::remove_all(dir_);
    }
    // Fields are set on an inactive object, as a scene loader does, then the object wakes.
    SkeletonAnimation& Load(std::string asset, std::string skin, std::string animation) {
        auto& go = Make("Hero", nullptr, false);
        auto& sa = go.AddComponent<SkeletonAnimation>();
        sa.skeletonDataAsset = std::move(asset);
        sa.initialSkinName = std::move(skin);
        sa.animationName = std::move(animation);
        go.SetActive(true);
        return sa;
    }
    std::filesystem::path dir_;
    std::string previous_;
};

TEST_F(SkeletonAssetFieldsTest, StartsWithTheNamedSkinAndAnimation) {
    SkeletonAnimation& hero = Load("hero", "party", "idle");
    ASSERT_TRUE(hero.valid());
    EXPECT_EQ(hero.skeleton()->skin()->name(), "party");
    // The party skin includes Hat/red. No frame has run yet, so waking alone must have put the
    // skin on the slots.
    EXPECT_EQ(hero.skeleton()->slots()[1].sprite, "emoji:🎩");
    auto entry = hero.animationState()->GetCurrent(0);
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->animation().name, "idle");
    EXPECT_TRUE(entry->loop());  // as the data says
}

TEST_F(SkeletonAssetFieldsTest, AMissingAssetLeavesAnInertCharacter) {
    // Has to exist before Load, because the error is logged while the object wakes.
    vorn::testing::LogCapture log;
    SkeletonAnimation& ghost = Load("ghost", "", "idle");
    EXPECT_FALSE(ghost.valid());
    EXPECT_EQ(ghost.animationState(), nullptr);
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_NE(log.errors[0].find("skeleton \"ghost\""), std::string::npos);
    Frames(3);  // updates of an inert character do nothing
}

TEST_F(SkeletonAssetFieldsTest, AMissingStartingAnimationOrSkinIsLoggedAndTheRestWorks) {
    vorn::testing::LogCapture log;
    SkeletonAnimation& hero = Load("hero", "Hat/blue", "jump");
    EXPECT_TRUE(hero.valid());
    // One error is for the skin and one for the animation: the first failure must not keep the
    // second from being tried, nor make the character invalid.
    EXPECT_EQ(log.errors.size(), 2u);
    EXPECT_EQ(hero.animationState()->GetCurrent(0), nullptr);
    EXPECT_TRUE(hero.animationState()->SetAnimation(0, "wave", false));
}

TEST_F(SkeletonAssetFieldsTest, SceneFilesSetTheFieldsBeforeTheCharacterWakes) {
    ASSERT_TRUE(engine::LoadSceneText(engine::SceneManager::Get().GetActiveScene(), R"([
      {"name": "Hero", "components": [
         {"type": "SkeletonAnimation", "fields": {
            "skeletonDataAsset": "hero", "initialSkinName": "Shoes/boots", "animationName": "march"}},
         {"type": "MeshRenderer", "fields": {"sortingOrder": 7, "color": "#FFFFFF80"}}]}
    ])", "level.json"));
    auto* hero = engine::GameObject::Find("Hero")->GetComponent<SkeletonAnimation>();
    ASSERT_TRUE(hero && hero->valid());
    EXPECT_EQ(hero->skeleton()->slots()[2].sprite, "emoji:👢");
    EXPECT_EQ(hero->animationState()->GetCurrent(0)->animation().name, "march");
    auto* mesh = hero->GetComponent<engine::MeshRenderer>();
    ASSERT_TRUE(mesh);
    EXPECT_EQ(mesh->sortingOrder, 7);
    // The last two hex digits of the colour are its alpha: 0x80 is 128, about 0.502 of 255.
    EXPECT_NEAR(mesh->color.a, 128 / 255.0f, 1e-6);
}

}  // namespace
