/*
 * Checks how skeleton JSON becomes SkeletonData and how a bad document is refused with a message
 * that pins down the spot. ParseSkeletonData returns a load carrying either the data or an error
 * text, and a table of malformed documents compares that text in full. SkeletonDataCache adds
 * lookup by name below a root folder, which its fixture swaps for a temporary one and restores
 * afterwards. The last test reads the shipped files by a relative path, so it needs a working
 * directory that contains assets/skeletons.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "HeroSkeleton.h"
#include "engine/skeleton/SkeletonData.h"
#include "tests/support/LogCapture.h"

namespace {

using engine::MotionKind;
using engine::ParseSkeletonData;
using vorn::testing::HeroData;
using vorn::testing::LogCapture;

TEST(SkeletonDataTest, ReadsSlotsSkinsAndAnimations) {
    auto data = HeroData();
    ASSERT_TRUE(data);
    ASSERT_EQ(data->slots.size(), 3u);
    EXPECT_EQ(data->slots[0].sprite, "emoji:🙂");
    EXPECT_FLOAT_EQ(data->slots[0].position.y, 0.5f);
    // The result is an index into slots, the same number that skins and motions use to refer to a
    // slot.
    EXPECT_EQ(data->FindSlot("shoes"), 2);

    const engine::AnimationData* wave = data->FindAnimation("wave");
    // Stops the test here if the lookup gave null, since the lines below dereference it.
    ASSERT_TRUE(wave);
    EXPECT_FLOAT_EQ(wave->duration, 1);
    EXPECT_FALSE(wave->loop);
    ASSERT_EQ(wave->events.size(), 2u);
    EXPECT_EQ(wave->events[0].name, "start");  // sorted by time
    // The hit is listed first in the JSON, but sorting puts it second, behind the event at time 0.
    EXPECT_EQ(wave->events[1].intValue, 3);
    EXPECT_FLOAT_EQ(wave->events[1].floatValue, 1.5f);
    EXPECT_EQ(wave->events[1].stringValue, "boom");
    EXPECT_EQ(wave->motion.kind, MotionKind::Bob);
    // Slot names in a motion are turned into indexes on loading, so "body" is stored as 0.
    EXPECT_EQ(wave->motion.slots, std::vector<int>{0});
    // An omitted amount takes the kind's default.
    EXPECT_FLOAT_EQ(data->FindAnimation("idle")->motion.amount, engine::DefaultMotionAmount(MotionKind::Idle));
    EXPECT_TRUE(data->FindAnimation("idle")->loop);
    // Blink has no "motion" member at all, which reads as Still rather than as an error.
    EXPECT_EQ(data->FindAnimation("blink")->motion.kind, MotionKind::Still);
}

TEST(SkeletonDataTest, ComposedSkinsAddTheirPartsInOrder) {
    auto data = HeroData();
    // Composed skins are found by the same lookup as plain ones, already merged from their parts.
    const engine::Skin* party = data->FindSkin("party");
    ASSERT_TRUE(party);
    ASSERT_TRUE(party->GetAttachment(1));
    EXPECT_EQ(*party->GetAttachment(1), "emoji:🎩");
    EXPECT_EQ(*party->GetAttachment(0), "emoji:😀");
    // Null means the skin says nothing about the slot, so a caller has to test the pointer before
    // reading the sprite.
    EXPECT_EQ(party->GetAttachment(2), nullptr);  // no part covers the shoes
}

struct Malformed {
    // Becomes part of the test's name, so it must be unique and made of letters, digits or
    // underscores, as GoogleTest demands.
    const char* label;
    // Not owned: it points at a literal or into kCases, both of which last until the program ends.
    const char* json;
    const char* error;  // the whole message after the file name
};

class MalformedSkeletonTest : public ::testing::TestWithParam<Malformed> {};

TEST_P(MalformedSkeletonTest, NamesTheFileAndTheJsonPointer) {
    const Malformed& m = GetParam();
    engine::SkeletonLoad load = ParseSkeletonData(m.json, "bad.json", "bad");
    EXPECT_EQ(load.data, nullptr);
    // The whole text is compared, so changing a message in the parser means changing its row in
    // the table too.
    EXPECT_EQ(load.error, std::string("bad.json at ") + m.error);
}

// A document with one slot "body" and the given members.
std::string SK(const char* rest) { return std::string(R"({"slots": [{"name": "body"}], )") + rest + "}"; }
// The table below keeps c_str() pointers into these strings and picks them by index. Add new
// documents at the end, or the existing rows will be paired with the wrong JSON.
const std::string kCases[] = {
    SK(R"("animations": {"wave": {"duration": -1}})"),
    SK(R"("animations": {"wave": {"duration": "1"}})"),
    SK(R"("animations": {"wave": {"duraton": 1}})"),
    SK(R"("animations": {"wave": {"duration": 1, "events": [{"name": "hit", "time": 1.5}]}})"),
    SK(R"("animations": {"wave": {"duration": 1, "events": [{"name": "hit", "time": 0.5, "int": 2.5}]}})"),
    SK(R"("animations": {"wave": {"duration": 1, "events": [{"time": 0.5}]}})"),
    SK(R"("animations": {"wave": {"duration": 1, "motion": {"kind": "wiggle"}}})"),
    SK(R"("animations": {"wave": {"duration": 1, "motion": {"kind": "bob", "slots": ["head"]}}})"),
    SK(R"("animations": {"wave": {"duration": 1, "loop": 1}})"),
    SK(R"("skins": {"Hat/red": {"head": "emoji:🎩"}}, "animations": {})"),
    SK(R"("skins": {"Hat/red": {}}, "composedSkins": {"party": ["Hat/red", "Hat/blue"]}, "animations": {})"),
    SK(R"("skins": {"a": {}}, "composedSkins": {"a": ["a"]}, "animations": {})"),
    SK(R"("defaultSkin": "nope", "animations": {})"),
    SK(R"("sprite": "x", "animations": {})"),
};

// Each row expects a JSON pointer and a reason. Array positions count from 0, so the second of two
// equal slot names is reported at /slots/1/name. A missing member is reported at the place it
// would have had, as with /slots for a document without slots. A misspelt key is an error in its
// own right instead of being ignored, and an event at 1.5 is refused because the duration is 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, MalformedSkeletonTest,
    ::testing::Values(
        Malformed{"NotAnObject", "[]", "/: expected an object, found array"},
        Malformed{"NoSlots", R"({"animations": {}})", "/slots: missing \"slots\""},
        Malformed{"NoAnimations", R"({"slots": []})", "/animations: missing \"animations\""},
        Malformed{"DuplicateSlot", R"({"slots": [{"name": "a"}, {"name": "a"}], "animations": {}})",
                  "/slots/1/name: duplicate slot \"a\""},
        Malformed{"SlotScale", R"({"slots": [{"name": "a", "scale": [1]}], "animations": {}})",
                  "/slots/0/scale: expected a number or [x, y]"},
        Malformed{"NegativeDuration", kCases[0].c_str(), "/animations/wave/duration: must not be negative"},
        Malformed{"DurationText", kCases[1].c_str(), "/animations/wave/duration: expected a number, found string"},
        Malformed{"MisspeltKey", kCases[2].c_str(), "/animations/wave/duraton: unknown key \"duraton\""},
        Malformed{"EventAfterEnd", kCases[3].c_str(),
                  "/animations/wave/events/0/time: must lie between 0 and the animation's duration"},
        Malformed{"EventIntNotInteger", kCases[4].c_str(),
                  "/animations/wave/events/0/int: expected an integer, found number"},
        Malformed{"EventWithoutName", kCases[5].c_str(), "/animations/wave/events/0/name: missing \"name\""},
        Malformed{"UnknownMotion", kCases[6].c_str(),
                  "/animations/wave/motion/kind: unknown motion \"wiggle\" (expected one of still, idle, bob, "
                  "shake, hop, walk, spin, pulse)"},
        Malformed{"MotionSlot", kCases[7].c_str(), "/animations/wave/motion/slots/0: unknown slot \"head\""},
        Malformed{"LoopNotBool", kCases[8].c_str(), "/animations/wave/loop: expected true or false, found number"},
        // A '/' inside a skin name is escaped as ~1 in the pointer.
        Malformed{"SkinSlot", kCases[9].c_str(), "/skins/Hat~1red/head: unknown slot \"head\""},
        Malformed{"ComposedPart", kCases[10].c_str(), "/composedSkins/party/1: unknown part skin \"Hat/blue\""},
        Malformed{"ComposedClash", kCases[11].c_str(), "/composedSkins/a: skin \"a\" is already defined"},
        Malformed{"DefaultSkin", kCases[12].c_str(), "/defaultSkin: unknown skin \"nope\""},
        Malformed{"UnknownRootKey", kCases[13].c_str(), "/sprite: unknown key \"sprite\""}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(SkeletonDataTest, BadSyntaxNamesTheFileAndPosition) {
    // Broken syntax leaves no document to point into, so the message gives line and column
    // instead. The stray comma is the 12th character.
    engine::SkeletonLoad load = ParseSkeletonData("{\"slots\": [,]}", "bad.json", "bad");
    EXPECT_EQ(load.data, nullptr);
    // Searching backwards from position 0 can match only at the start, so this tests a prefix and
    // leaves the rest of the parser's wording open.
    EXPECT_EQ(load.error.rfind("bad.json: bad JSON syntax: parse error at line 1, column 12", 0), 0u) << load.error;
}

class SkeletonCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() / ("vorn-skel-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
        // The root is process-wide state; without saving and restoring it, later tests would look
        // in a deleted folder.
        previous_ = engine::SkeletonDataCache::root();
        engine::SkeletonDataCache::SetRoot(dir_.string());
    }
    void TearDown() override {
        engine::SkeletonDataCache::SetRoot(previous_);
        std::filesystem::remove_all(dir_);
    }
    // Takes the name without its extension, just as the cache does: Write("hero", ...) creates the
    // file that Get("hero") reads.
    void Write(const std::string& name, std::string_view text) {
        std::ofstream(dir_ / (name + ".json")) << text;
    }
    std::filesystem::path dir_;
    std::string previous_;
};

TEST_F(SkeletonCacheTest, SameNameGivesTheSameData) {
    Write("hero", vorn::testing::kHeroJson);
    auto a = engine::SkeletonDataCache::Get("hero");
    ASSERT_TRUE(a);
    // Compares pointers, not contents: the second call must return the object loaded by the first,
    // so characters of one name share their data.
    EXPECT_EQ(a, engine::SkeletonDataCache::Get("hero"));
    EXPECT_EQ(a->name, "hero");
    EXPECT_EQ(a->file, (dir_ / "hero.json").string());
}

TEST_F(SkeletonCacheTest, FailuresAreLoggedOnceWithFileAndPointer) {
    Write("broken", R"({"slots": [], "animations": {"a": {"duration": -2}}})");
    LogCapture log;
    EXPECT_EQ(engine::SkeletonDataCache::Get("broken"), nullptr);
    // The repeated call returns null without logging again, so the cache has to remember failures
    // as well as loaded data.
    EXPECT_EQ(engine::SkeletonDataCache::Get("broken"), nullptr);
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_EQ(log.errors[0], "skeleton \"broken\": " + (dir_ / "broken.json").string() +
                                 " at /animations/a/duration: must not be negative");

    EXPECT_EQ(engine::SkeletonDataCache::Get("absent"), nullptr);
    // Uses back() because the error for "broken" is still first in the list.
    EXPECT_NE(log.errors.back().find("absent.json: cannot open the file"), std::string::npos) << log.errors.back();
}

TEST_F(SkeletonCacheTest, NamesCannotLeaveTheSkeletonFolder) {
    Write("hero", vorn::testing::kHeroJson);
    LogCapture log;
    // Tries a leading "..", one that climbs out by way of a subfolder, an absolute path and an
    // empty name. Each is refused with an error of its own, which makes 4.
    for (const char* name : {"../hero", "sub/../../hero", "/tmp/hero", ""}) {
        EXPECT_EQ(engine::SkeletonDataCache::Get(name), nullptr) << name;
    }
    EXPECT_EQ(log.errors.size(), 4u);
    EXPECT_NE(log.errors[0].find("not a skeleton name (a relative path without . or ..)"), std::string::npos);
}

// Every shipped character loads, and each of its animations moves, so a player can tell them apart.
TEST(SkeletonAssetsTest, ShippedSkeletonsLoadAndEveryAnimationMoves) {
    // Without the count, a folder holding no JSON files would let the test pass having checked
    // nothing.
    int files = 0;
    // Throws if the folder does not exist, which fails the test.
    for (const auto& entry : std::filesystem::directory_iterator("assets/skeletons")) {
        if (entry.path().extension() != ".json") continue;
        ++files;
        // Loads by path, so neither the cache nor its root is involved.
        engine::SkeletonLoad load = engine::LoadSkeletonFile(entry.path().string());
        // Ends the test at the first file that fails to load, because the checks after it need the
        // data.
        ASSERT_TRUE(load.data) << load.error;
        EXPECT_FALSE(load.data->animations.empty()) << entry.path();
        for (const auto& a : load.data->animations)
            EXPECT_NE(a.motion.kind, MotionKind::Still) << entry.path() << " " << a.name;
    }
    EXPECT_GE(files, 3);
}

}  // namespace
