/*
 * Checks the printed form of a log message: the level in brackets, one line break at the end and
 * an indent on further lines.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"

namespace {

using engine::log::Level;

TEST(LogStreamLine, OneRecordPerMessageWithContinuationLinesIndented) {
    // The indent is as wide as the prefix: 8 for "[error] ", 10 for "[warning] ".
    struct Case {
        Level level;
        const char* text;
        const char* printed;
    } cases[] = {
        {Level::Info, "ready", "[info] ready\n"},
        {Level::Error, "closing\n", "[error] closing\n"},
        {Level::Error, "unreadable (integrity check failed: page 2\nrow 7 missing)",
         "[error] unreadable (integrity check failed: page 2\n        row 7 missing)\n"},
        {Level::Warning, "a\n\nb\r\n", "[warning] a\n          \n          b\n"},
    };
    for (const Case& c : cases) EXPECT_EQ(engine::log::StreamLine(c.level, c.text), c.printed) << c.text;
}

}  // namespace
