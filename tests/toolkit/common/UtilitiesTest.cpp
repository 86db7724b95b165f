/*
 * Exercises small toolkit helpers that share no state with one another: a weighted random picker,
 * value toggles, enum helpers, time conversion and a lazily created singleton component. Tests
 * that count random outcomes over many draws seed engine::Random first, which makes their tallies
 * repeatable. The singleton tests run inside a headless world, where a destroyed object is checked
 * only after a frame has been run.
 */
#include <map>
#include <string>

#include "engine/core/Random.h"
#include "tests/support/HeadlessFixture.h"
#include "toolkit/common/EnumUtils.h"
#include "toolkit/common/PersistentLazySingleton.h"
#include "toolkit/common/ProportionalRandomSelector.h"
#include "toolkit/common/TimeUtils.h"
#include "toolkit/common/ToggleType.h"

using namespace VornToolKit;

// Declared out of numeric order and without a zero member, so the first declared value (Apple, 3)
// differs from the smallest one (Pear, 1) and from a zero-initialised Fruit.
enum class Fruit { Apple = 3, Pear = 1, Plum = 7 };
template <>
struct engine::EnumNames<Fruit> {
    static constexpr engine::EnumMember<Fruit> members[] = {
        {Fruit::Apple, "Apple"}, {Fruit::Pear, "Pear"}, {Fruit::Plum, "Plum"}};
};

namespace {

// An item wins when r is at most the running sum of weights up to it. The sums are 50 for A and
// 100 for B, so 50 still gives A and 51 is the first value to give B.
TEST(ProportionalRandomSelector, DrawsMapToItemsByRunningSum) {
    ProportionalRandomSelector<std::string> s;
    s.AddPercentageItem("A", 50);
    s.AddPercentageItem("B", 50);
    struct Case {
        int r;
        const char* item;
    } cases[] = {{1, "A"}, {50, "A"}, {51, "B"}, {99, "B"}};
    for (auto c : cases) EXPECT_EQ(s.Pick(c.r), c.item) << c.r;

    // r is drawn from 1..99: A wins 50 of 99 values and B never sees r = 100.
    engine::Random::InitState(7);
    std::map<std::string, int> seen;
    // About 1010 draws should go to A and 990 to B, so the check below lets B lead by up to 199
    // before it fails.
    for (int i = 0; i < 2000; ++i) ++seen[s.SelectItem()];
    EXPECT_GT(seen["A"], seen["B"] - 200);
    EXPECT_EQ(seen.size(), 2u);
}

// The weights sum to 2 and the draw stops one short of the sum, so r can only be 1, which falls to
// A. No seed is needed.
TEST(ProportionalRandomSelector, EqualUnitWeightsAlwaysPickTheFirst) {
    ProportionalRandomSelector<std::string> s;
    s.AddPercentageItem("A", 1);
    s.AddPercentageItem("B", 1);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(s.SelectItem(), "A");
}

TEST(ProportionalRandomSelector, EmptyGivesDefaultAndDuplicateIsRefused) {
    ProportionalRandomSelector<int> s;
    EXPECT_EQ(s.SelectItem(), 0);
    s.AddPercentageItem(5, 10);
    engine::log::Quiet q;
    // The refused call must leave the stored weight at 10, not replace it with 90 or add to it.
    EXPECT_FALSE(s.AddPercentageItem(5, 90));
    ASSERT_EQ(s.percentageItemsDict.size(), 1u);
    EXPECT_EQ(s.percentageItemsDict[0].second, 10);
}

TEST(ToggleType, HandleOverridesOnlyWhenEnabled) {
    IntToggle t;
    t.newValue = 9;
    EXPECT_EQ(t.Handle(5), 5);
    t.enabled = true;
    EXPECT_EQ(t.Handle(5), 9);
    StringToggle s{{true, "x"}};
    EXPECT_EQ(s.Handle("y"), "x");
}

TEST(EnumUtils, DefaultIsFirstDeclaredAndRandomIsAMember) {
    EXPECT_EQ(EnumUtils::GetDefaultEnum<Fruit>(), Fruit::Apple);
    engine::Random::InitState(1);
    std::map<Fruit, int> seen;
    for (int i = 0; i < 300; ++i) ++seen[EnumUtils::GetRandomEnum<Fruit>()];
    // A member that is never drawn leaves fewer than three keys; a stray value besides the three
    // adds a fourth.
    EXPECT_EQ(seen.size(), 3u);
}

TEST(TimeUtils, StampsAndFormats) {
    DateTime t = TimeUtils::GetDateTimeFromUnixTime(1700000000 + 0.5);  // 2023-11-14 22:13:20
    EXPECT_EQ(t.ToString(TimeUtils::FORMAT_FULL), "14/11/2023 22:13:20");
    EXPECT_EQ(t.ToString(TimeUtils::FORMAT_SHORT), "22:13");
    // 5 * 3600 + 7 * 60 is 18420 seconds after the epoch. Single-letter fields are not padded,
    // hence 1/1 and 5:07.
    EXPECT_EQ(TimeUtils::GetDateTimeFromUnixTime(3600 * 5 + 60 * 7).ToString("d/M/yyyy H:mm tt"), "1/1/1970 5:07 AM");
    EXPECT_DOUBLE_EQ(TimeUtils::GetUnixTimestampFromDateTime(t), 1700000000.5);

    double now = TimeUtils::GetCurrentUnixTimestamp();
    double day = TimeUtils::GetCurrentDayUnixTimestamp();
    EXPECT_LE(day, now);
    EXPECT_LT(now - day, 86400.0);
    EXPECT_EQ(std::fmod(day, 86400.0), 0.0);
    // The arguments count weeks, days, hours, minutes and seconds: one week and two days make the
    // 9 days below. The tolerance of 2 seconds covers the time between the two clock readings.
    double later = TimeUtils::GetCurrentUnixTimestampWithExtraTime(1, 2, 3, 4, 5);
    EXPECT_NEAR(later - now, 9 * 86400.0 + 3 * 3600 + 4 * 60 + 5, 2.0);
}

class Service : public PersistentLazySingleton<Service> {
public:
    int awakes = 0;
    void Awake() override {
        // The override hides the base version, so the base has to be called explicitly for its own
        // start-up work to run.
        PersistentLazySingleton::Awake();
        ++awakes;
    }
};

class SingletonTest : public vorn::testing::HeadlessTest {};

TEST_F(SingletonTest, CreatedOnFirstUseAsPersistentNamedObject) {
    Service* s = Service::Instance();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->gameObject().name(), "Service");
    EXPECT_EQ(Service::Instance(), s);
    EXPECT_EQ(s->gameObject().scene(), &world().scenes().persistentScene());
}

TEST_F(SingletonTest, SecondComponentDestroysItself) {
    // The first instance has to exist before the second component is added, or the component on
    // Other would have no rival to give way to.
    Service* first = Service::Instance();
    auto& other = Make("Other");
    other.AddComponent<Service>();
    engine::Ref<engine::GameObject> ref(other);
    Frames(1);
    EXPECT_FALSE(ref);
    EXPECT_EQ(Service::Instance(), first);
}

// Once its instance is destroyed, the singleton answers null for the rest of the run, so callers
// must be ready for a null Instance().
TEST_F(SingletonTest, DestroyedInstanceIsNotRecreatedInTheSameRun) {
    Service* s = Service::Instance();
    engine::Destroy(&s->gameObject());
    Frames(1);
    engine::log::Quiet q;
    EXPECT_TRUE(Service::singletonDestroyed());
    EXPECT_EQ(Service::Instance(), nullptr);
}

TEST_F(SingletonTest, ANewRunStartsFresh) {
    // The previous test destroyed its instance; this run has its own.
    EXPECT_FALSE(Service::singletonDestroyed());
    EXPECT_NE(Service::Instance(), nullptr);
}

}  // namespace
