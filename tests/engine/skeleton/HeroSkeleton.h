#pragma once
// A small skeleton used across the skeleton tests: three slots, part skins, a composed skin and
// animations covering single plays, loops, events and a zero-length pose.
#include <gtest/gtest.h>

#include <memory>
#include <string_view>

#include "engine/skeleton/SkeletonData.h"

namespace vorn::testing {

inline constexpr std::string_view kHeroJson = R"({
  "slots": [
    {"name": "body", "sprite": "emoji:🙂", "y": 0.5},
    {"name": "hat", "sprite": ""},
    {"name": "shoes", "sprite": "emoji:👟"}
  ],
  "skins": {
    "Hat/red": {"hat": "emoji:🎩"},
    "Hat/none": {"hat": ""},
    "Shoes/boots": {"shoes": "emoji:👢"},
    "Face/happy": {"body": "emoji:😀"}
  },
  "composedSkins": {"party": ["Hat/red", "Face/happy"]},
  "animations": {
    "idle": {"duration": 2, "loop": true, "motion": {"kind": "idle"}},
    "wave": {"duration": 1,
             "events": [{"name": "hit", "time": 0.5, "int": 3, "float": 1.5, "string": "boom"},
                        {"name": "start", "time": 0}],
             "motion": {"kind": "bob", "amount": 0.2, "slots": ["body"]}},
    "march": {"duration": 0.5, "loop": true, "events": [{"name": "step", "time": 0.25}]},
    "spin": {"duration": 0.5, "motion": {"kind": "spin"}},
    "blink": {"duration": 0}
  }
})";

inline std::shared_ptr<const engine::SkeletonData> HeroData() {
    engine::SkeletonLoad load = engine::ParseSkeletonData(kHeroJson, "hero.json", "hero");
    EXPECT_EQ(load.error, "");
    return load.data;
}

}  // namespace vorn::testing
