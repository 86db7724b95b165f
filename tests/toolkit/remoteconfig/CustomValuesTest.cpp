/*
 * Checks how the game registers its own remote config keys and reads them back through typed
 * getters. SetDefault must come before Initialize, which merges the authored keys and fixes the
 * set that the getters can see. Values are kept as text and converted when read, so a fetched text
 * that does not suit the requested type is met at the getter, which logs an error and returns the
 * default. The fixture supplies the remote object, the served values and the count of completion
 * signals.
 */
#include "tests/support/RemoteConfigFixture.h"

using namespace VornToolKit;
using vorn::testing::RemoteConfigTest;
using vorn::testing::WrappedRemoteService;

namespace {

using CustomValuesTest = RemoteConfigTest;

TEST_F(CustomValuesTest, DefaultsReadBackThroughTheTypedGetters) {
    EXPECT_TRUE(remote_->SetDefault("b", true));
    EXPECT_TRUE(remote_->SetDefault("i", -12));
    // Two to the power of 40 does not fit in 32 bits, so this value shows that the long getter
    // keeps the full width.
    EXPECT_TRUE(remote_->SetDefault("l", std::int64_t{1} << 40));
    EXPECT_TRUE(remote_->SetDefault("f", 1.5f));
    EXPECT_TRUE(remote_->SetDefault("s", "text"));
    EXPECT_TRUE(remote_->SetDefault("t", std::string("more")));
    remote_->Initialize();
    // Finishes without a fetch, so the getters below answer from the registered defaults.
    remote_->SetFetchDone();
    EXPECT_TRUE(remote_->GetBoolCustomConfig("b"));
    // A boolean is stored as the text True, with a capital letter.
    EXPECT_EQ(remote_->GetStringCustomConfig("b"), "True");
    EXPECT_EQ(remote_->GetIntCustomConfig("i"), -12);
    EXPECT_EQ(remote_->GetLongCustomConfig("l"), std::int64_t{1} << 40);
    EXPECT_EQ(remote_->GetStringCustomConfig("f"), "1.5");
    EXPECT_FLOAT_EQ(remote_->GetFloatCustomConfig("f"), 1.5f);
    // 1.5 has an exact binary form, so the way from float through text to double loses nothing.
    EXPECT_DOUBLE_EQ(remote_->GetDoubleCustomConfig("f"), 1.5);
    EXPECT_EQ(remote_->GetStringCustomConfig("s"), "text");
    EXPECT_EQ(remote_->GetStringCustomConfig("t"), "more");
    // Never registered: the type's zero value.
    EXPECT_EQ(remote_->GetIntCustomConfig("unknown"), 0);
    EXPECT_FALSE(remote_->GetBoolCustomConfig("unknown"));
    EXPECT_EQ(remote_->GetFloatCustomConfig("unknown"), 0.0f);
    EXPECT_EQ(remote_->GetStringCustomConfig("unknown"), "");
}

TEST_F(CustomValuesTest, BooleansReadInAnyLetterCase) {
    // The third value also has a space on either side, which the boolean reader must tolerate.
    Serve(R"({"a": "TRUE", "b": "false", "c": " True "})");
    for (const char* key : {"a", "b", "c"}) remote_->SetDefault(key, false);
    remote_->SetDefault("b", true);  // refused: "b" stays false
    ASSERT_TRUE(Run());
    EXPECT_TRUE(remote_->GetBoolCustomConfig("a"));
    EXPECT_FALSE(remote_->GetBoolCustomConfig("b"));
    EXPECT_TRUE(remote_->GetBoolCustomConfig("c"));
}

TEST_F(CustomValuesTest, EmptyAndDuplicateKeysAreRefused) {
    vorn::testing::LineCapture log;
    EXPECT_TRUE(remote_->SetDefault("k", 1));
    // The first registration stands: the refused 2 does not replace the 1 that is read back below.
    EXPECT_FALSE(remote_->SetDefault("k", 2));
    EXPECT_FALSE(remote_->SetDefault("", 3));
    EXPECT_TRUE(log.Has("<color=white>ERROR: Set Runtime Remote Config Duplicate Key k</color>"));
    EXPECT_TRUE(
        log.Has("<color=white>[ERROR] Set Runtime Remote Config Key is Null Or Empty</color>"));
    remote_->Initialize();
    EXPECT_EQ(remote_->GetIntCustomConfig("k"), 1);

    // Without the debug switch the refusals are silent.
    remote_->EnableDebug = false;
    log.Clear();
    EXPECT_FALSE(remote_->SetDefault("k", 4));
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(CustomValuesTest, GameRegistrationsWinOverAuthoredOnes) {
    // The fixture's authored keys include shared as well. They are merged during Initialize, after
    // this call, and so count as the duplicate.
    remote_->SetDefault("shared", "game");
    vorn::testing::LineCapture log;
    remote_->Initialize();
    EXPECT_EQ(remote_->GetStringCustomConfig("shared"), "game");
    EXPECT_EQ(remote_->GetStringCustomConfig("authored_only"), "a");
    EXPECT_TRUE(log.Has("<color=white>ERROR: Editor Remote Config Duplicate Key shared</color>"));
    EXPECT_TRUE(remote_->NotificationPermissionsAndroid);
}

TEST_F(CustomValuesTest, RegistrationsAfterInitializeAreNotRead) {
    remote_->Initialize();
    // The call still succeeds, since the key is new, but the getter answers zero because the set
    // was fixed by Initialize.
    EXPECT_TRUE(remote_->SetDefault("late", 5));
    EXPECT_EQ(remote_->GetIntCustomConfig("late"), 0);
}

TEST_F(CustomValuesTest, ValuesThatDoNotReadAsTheTypeFallBackToTheirDefaults) {
    Serve(
        R"({"count": "abc", "flag": "yes", "size": "1,5x", "big": "99999999999", "name": "fine"})");
    remote_->SetDefault("count", 3);
    remote_->SetDefault("flag", true);
    remote_->SetDefault("size", 1.25f);
    remote_->SetDefault("big", 1);
    remote_->SetDefault("name", "x");
    // This key is not served and its default is no number either, so reading it as an int ends at
    // zero.
    remote_->SetDefault("bad_default", "n/a");
    ASSERT_TRUE(Run());
    EXPECT_TRUE(remote_->IsFetchSuccess());
    vorn::testing::LineCapture log;
    struct Case {
        const char* key;
        // Each check runs later, inside the loop, so the log can be cleared just before the getter
        // is called.
        std::function<bool()> reads;
    } cases[] = {
        {"count", [&] { return remote_->GetIntCustomConfig("count") == 3; }},
        {"flag", [&] { return remote_->GetBoolCustomConfig("flag"); }},
        {"size", [&] { return remote_->GetFloatCustomConfig("size") == 1.25f; }},
        {"big", [&] { return remote_->GetIntCustomConfig("big") == 1; }},  // beyond 32 bits
        {"bad_default", [&] { return remote_->GetIntCustomConfig("bad_default") == 0; }},
    };
    for (const auto& c : cases) {
        log.Clear();
        EXPECT_TRUE(c.reads()) << c.key;
        // One read must log one error. The quotes around the key ensure that the line names
        // exactly this key and not a longer one that contains it.
        EXPECT_EQ(log.Count(engine::log::Level::Error, "\"" + std::string(c.key) + "\""), 1u)
            << c.key;
    }
    log.Clear();
    // The same text that failed as an int, whose limit is 2147483647, is valid as a 64-bit value.
    // The failure belongs to the requested type and not to the stored value.
    EXPECT_EQ(remote_->GetLongCustomConfig("big"), 99999999999);
    EXPECT_EQ(remote_->GetStringCustomConfig("name"), "fine");
    EXPECT_TRUE(log.lines.empty());
    // Reading values, even unreadable ones, must not raise the completion signal again.
    EXPECT_EQ(fetchDone_, 1);
}

}  // namespace
