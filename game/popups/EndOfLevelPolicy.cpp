/*
 * Reads the policy from GameData on each call and keeps no copy. Under Type1 the button actions
 * run at once, as InterstitialAtEnd covers that case.
 */
#include "game/popups/EndOfLevelPolicy.h"

#include "game/shell/GameData.h"
#include "game/shell/ShellScreens.h"

namespace game::endpolicy {

bool InterstitialAtEnd() { return GameData::Instance().inter_endgame_type == InterEndGameType::Type1; }

void AfterButtonInterstitial(std::string_view placement, std::function<void()> then) {
    if (GameData::Instance().inter_endgame_type == InterEndGameType::Type2)
        screens::ShowInterstitial(placement, std::move(then));
    else if (then)
        then();
}

}  // namespace game::endpolicy
