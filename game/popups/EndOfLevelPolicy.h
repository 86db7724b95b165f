#pragma once
// The remote end-of-level interstitial policy as the level's screens apply it: Type1 shows one
// as the level ends (before the win or fail popup), Type2 before each of those popups' actions.
#include <functional>
#include <string_view>

namespace game::endpolicy {

bool InterstitialAtEnd();
// Under Type2: `then` after the interstitial of `placement`; otherwise at once.
void AfterButtonInterstitial(std::string_view placement, std::function<void()> then);

}  // namespace game::endpolicy
