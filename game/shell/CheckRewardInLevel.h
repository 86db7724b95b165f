#pragma once
// One level attempt's funnel counters, reported as "check_reward_in_level" when the attempt
// ends. Created by the level scene root; the popups count into it.
#include <string>

namespace game {

struct CheckRewardInLevel {
    std::string level_name;
    std::string level_id;
    int prompts_click = 0;
    int prompts_done = 0;
    int answer_click = 0;
    int answer_done = 0;
    int level_next_click = 0;
    int level_next_done = 0;
    int lose_next_click = 0;
    int lose_next_done = 0;
    int save_me_show = 0;
    int save_me_click = 0;
    int save_me_done = 0;
    int give_up_click = 0;
};

}  // namespace game
