/*
 * Pins the exact rich-text markup of VornDebugLog by capturing the log during four calls and
 * comparing level and text line by line.
 */
#include <gtest/gtest.h>

#include "tests/support/LineCapture.h"
#include "toolkit/common/VornDebugLog.h"

using VornToolKit::VornDebugLog;

namespace {

TEST(VornDebugLog, EachOperationWritesItsColouredLineAsInformation) {
    vorn::testing::LineCapture log;
    VornDebugLog::LogDebug("plain");
    VornDebugLog::LogDebugGameProces("Remote Config", "Fetch Done");
    // The number of arguments picks the colours: two give a yellow tag with white text, three an
    // orange tag with the last two joined as "level : Level1" in yellow.
    VornDebugLog::LogDebug("enable_mrec_ads", "True");
    VornDebugLog::LogDebug("level_start", "level", "Level1");
    ASSERT_EQ(log.lines.size(), 4u);
    for (const auto& line : log.lines) EXPECT_EQ(line.level, engine::log::Level::Info);
    EXPECT_EQ(log.lines[0].text, "<color=white>plain</color>");
    EXPECT_EQ(log.lines[1].text,
              "[<color=green>Remote Config</color>] <color=white>Fetch Done</color>");
    EXPECT_EQ(log.lines[2].text,
              "[<color=yellow>enable_mrec_ads</color>] <color=white>True</color>");
    EXPECT_EQ(log.lines[3].text,
              "[<color=orange>level_start</color>] <color=yellow>level : Level1</color>");
}

}  // namespace
