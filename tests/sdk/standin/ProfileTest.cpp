/*
 * Tests LoadProfile with a small reflected struct in place of a real profile. The loader fills the
 * struct from JSON through its reflected fields, and the struct's Check then tests the ranges. If
 * reading or checking fails, the caller gets a default Sample and two log errors.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/reflect/Reflect.h"
#include "sdk/standin/Profile.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

namespace standin_test {

struct Inner {
    double latency = 0.5;
};
// The member initialisers are the defaults a rejected profile falls back to.
struct Sample {
    bool works = true;
    Inner step;
    // Compares values after they have been read; the pointer is written by hand and must match the
    // reflected field names below, as it appears in the error.
    void Check(sdk::standin::ProfileChecks& c) const {
        c.AtLeastZero(step.latency, "/step/latency");
    }
};

// The string given to Field is the JSON key; a key with no Field, such as "speed" in the tests, is
// an error.
VORN_REFLECT_AS(Inner, "StandInTestInner") {
    r.Field("latency", &Inner::latency);
}
VORN_REFLECT_AS(Sample, "StandInTestSample") {
    r.Field("works", &Sample::works);
    r.Field("step", &Sample::step);
}

}  // namespace standin_test

namespace {

using standin_test::Sample;

TEST(Profile, ReadsEveryField) {
    vorn::testing::TempFolder folder("profile");
    // Both values differ from the defaults, so a field that was not read would show. The whole
    // number 2 is accepted for a double.
    auto path = folder.Write("p.json", R"({"works": false, "step": {"latency": 2}})");
    Sample s = sdk::standin::LoadProfile<Sample>(path);
    EXPECT_FALSE(s.works);
    EXPECT_DOUBLE_EQ(s.step.latency, 2);
}

struct Bad {
    const char* name;
    const char* text;  // null: no file
    const char* complaint;
};

class BadProfileTest : public ::testing::TestWithParam<Bad> {};

TEST_P(BadProfileTest, NamesFileAndPointerAndUsesEveryDefault) {
    vorn::testing::TempFolder folder("profile");
    // A null text leaves the file unwritten but still gives a path for the error to name.
    const std::string path = GetParam().text ? folder.Write("p.json", GetParam().text)
                                             : (folder / "missing.json").string();
    vorn::testing::LogCapture log;
    Sample s = sdk::standin::LoadProfile<Sample>(path);
    // The cases that parse set works to false, so a loader that kept the good half of a bad
    // profile would fail here.
    EXPECT_TRUE(s.works) << "nothing of a bad profile is kept";
    EXPECT_DOUBLE_EQ(s.step.latency, 0.5);
    // The first error says what is wrong and where, the second that the defaults are used.
    ASSERT_EQ(log.errors.size(), 2u);
    EXPECT_NE(log.errors[0].find(path), std::string::npos) << log.errors[0];
    EXPECT_NE(log.errors[0].find(GetParam().complaint), std::string::npos) << log.errors[0];
    EXPECT_NE(log.errors[1].find(path + ": the default behaviour is used"), std::string::npos)
        << log.errors[1];
}

// WrongType fails while reading and OutOfRange only in Check, yet both name the same pointer.
// NotJson and Missing fail before any field is reached, so their complaint has none.
INSTANTIATE_TEST_SUITE_P(
    Profiles, BadProfileTest,
    ::testing::Values(Bad{"WrongType", R"({"works": false, "step": {"latency": "fast"}})",
                          "at /step/latency"},
                      Bad{"OutOfRange", R"({"works": false, "step": {"latency": -1}})",
                          "at /step/latency: expected a number of 0 or more"},
                      Bad{"UnknownField", R"({"works": false, "speed": 1})", "at /speed"},
                      Bad{"NotJson", R"({"works": )", "bad JSON syntax"},
                      Bad{"Missing", nullptr, "cannot be read"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
