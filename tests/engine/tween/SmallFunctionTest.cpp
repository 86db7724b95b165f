/*
 * Checks where SmallFunction keeps a closure, when it counts as empty, and that moving, clearing
 * and leaving scope release the closure once.
 */
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>

#include "engine/tween/SmallFunction.h"

using engine::SmallFunction;

namespace {

TEST(SmallFunction, KeepsSmallClosuresInlineAndLargeOnesWorking) {
    using F = SmallFunction<int(), 48>;
    std::function<void()> wrapped = [] {};
    // The wrapped function is not empty, so the call gives 5 + 1 = 6.
    auto small = [p = &wrapped, q = 5] { return q + (*p ? 1 : 0); };
    // 32 ints exceed the 48-byte buffer.
    auto large = [big = std::array<int, 32>{7}] { return big[0]; };
    static_assert(F::kInline<decltype(small)>);
    static_assert(F::kInline<std::function<void()>>);  // a captured std::function fits too
    static_assert(!F::kInline<decltype(large)>);
    F a = small, b = large;
    EXPECT_EQ(a(), 6);
    EXPECT_EQ(b(), 7);
    F moved = std::move(b);
    EXPECT_FALSE(b);
    EXPECT_EQ(moved(), 7);
}

TEST(SmallFunction, AnEmptyStdFunctionOrNullPointerStaysEmpty) {
    // Wrapped as an ordinary closure it would test true, then throw when called.
    SmallFunction<void()> fromEmpty = std::function<void()>();
    void (*null)() = nullptr;
    SmallFunction<void()> fromNull = null;
    EXPECT_FALSE(fromEmpty);
    EXPECT_FALSE(fromNull);
}

TEST(SmallFunction, DestroysItsClosureExactlyOnce) {
    auto token = std::make_shared<int>(0);
    {
        SmallFunction<void()> f = [token] {};
        SmallFunction<void()> g = std::move(f);
        // The test's own token and the one in g: the move left no copy in f.
        EXPECT_EQ(token.use_count(), 2);
        g = nullptr;
        EXPECT_EQ(token.use_count(), 1);
        g = [token] {};
    }
    EXPECT_EQ(token.use_count(), 1);
}

}  // namespace
