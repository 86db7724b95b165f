/*
 * Looks up the types registered for these tests and checks what their descriptions answer: lookup
 * by data name or typeid, inheritance of fields and operations, and the choice between overloads.
 * No component is created; only descriptions are read.
 */
#include <gtest/gtest.h>

#include "TestTypes.h"

namespace reflect_test {
namespace {

using engine::reflect::Registry;

TEST(Registry, FindsTypesByDataNameAndByType) {
    const auto* probe = Registry::Find("Probe");
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe, Registry::Find(typeid(Probe)));
    EXPECT_TRUE(probe->isComponent());
    EXPECT_FALSE(Registry::Find("Step")->isComponent());
    EXPECT_TRUE(Registry::Find("Step")->isRecord());
    // Data names carry no namespace, so the qualified C++ spelling finds nothing.
    EXPECT_EQ(Registry::Find("reflect_test::Probe"), nullptr);
}

TEST(Registry, DerivedTypesInheritFieldsAndOperations) {
    const auto* loud = Registry::Find("LoudProbe");
    ASSERT_NE(loud, nullptr);
    EXPECT_NE(loud->FindField("volume"), nullptr);
    EXPECT_NE(loud->FindField("speed"), nullptr);
    EXPECT_NE(loud->FindOp("Ping", false), nullptr);
    // Behaviour's operation reaches every behaviour without declaring the base.
    EXPECT_NE(Registry::Find("Probe")->FindOp("SetEnabled", true), nullptr);
    EXPECT_TRUE(loud->IsA(*Registry::Find("Behaviour")));
}

TEST(Registry, OverloadsAreToldApartByArgument) {
    const auto* probe = Registry::Find("Probe");
    const auto* none = probe->FindOp("SetReasonLose", false);
    // The flag says whether the call passes an argument. It separates the two SetReasonLose
    // entries and makes Ping, which takes none, unfindable when one is given.
    const auto* one = probe->FindOp("SetReasonLose", true);
    ASSERT_TRUE(none && one);
    EXPECT_NE(none, one);
    EXPECT_EQ(one->argKind, engine::reflect::ArgKind::Enum);
    EXPECT_EQ(probe->FindOp("Ping", true), nullptr);
}

}  // namespace
}  // namespace reflect_test
