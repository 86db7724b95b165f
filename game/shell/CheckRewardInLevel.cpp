/*
 * Registers the attempt's names and counters for reflection, each under its member's own name. The
 * registered names are separate string literals, so renaming a member does not change them, and a
 * new counter stays unknown to code that goes through the reflected fields until it is added here.
 */
#include "game/shell/CheckRewardInLevel.h"

#include "engine/reflect/Reflect.h"

namespace game {

VORN_REFLECT(CheckRewardInLevel) {
    r.Field("level_name", &CheckRewardInLevel::level_name);
    r.Field("level_id", &CheckRewardInLevel::level_id);
    r.Field("prompts_click", &CheckRewardInLevel::prompts_click);
    r.Field("prompts_done", &CheckRewardInLevel::prompts_done);
    r.Field("answer_click", &CheckRewardInLevel::answer_click);
    r.Field("answer_done", &CheckRewardInLevel::answer_done);
    r.Field("level_next_click", &CheckRewardInLevel::level_next_click);
    r.Field("level_next_done", &CheckRewardInLevel::level_next_done);
    r.Field("lose_next_click", &CheckRewardInLevel::lose_next_click);
    r.Field("lose_next_done", &CheckRewardInLevel::lose_next_done);
    r.Field("save_me_show", &CheckRewardInLevel::save_me_show);
    r.Field("save_me_click", &CheckRewardInLevel::save_me_click);
    r.Field("save_me_done", &CheckRewardInLevel::save_me_done);
    r.Field("give_up_click", &CheckRewardInLevel::give_up_click);
}

}  // namespace game
