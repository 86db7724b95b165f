/*
 * Decides on each enable whether a native ad may show. Both components run one rule over a win
 * counter held by MainController and their own isShowFirst flag; a yes changes one of the two, so
 * the Available methods must be asked once per showing.
 */
#include "game/ads/NativePlacementConfig.h"

#include "engine/reflect/Reflect.h"
#include "game/shell/GameController.h"
#include "game/shell/GameData.h"
#include "game/shell/MainController.h"

namespace game {

VORN_REFLECT(NativeHomeConfig) {
    r.Field("nativeAds", &NativeHomeConfig::nativeAds);
    r.Field("isShowFirst", &NativeHomeConfig::isShowFirst);
}
VORN_REFLECT(NativeWinConfig) {
    r.Field("nativeAds", &NativeWinConfig::nativeAds);
    r.Field("isShowFirst", &NativeWinConfig::isShowFirst);
}

// With showFirst 2 and frequency 3, a count of 2 shows and stays 2; the next win makes 3, which
// shows and restarts at 0. With 5 and 3 the kept count already meets the frequency, so the next
// check shows again without a new win.
bool NativePlacementAllows(int& count, bool& isShowFirst, int showFirst, int frequency) {
    if (count >= showFirst && !isShowFirst) {
        isShowFirst = true;
        return true;
    }
    if (count >= frequency && isShowFirst) {
        count = 0;
        return true;
    }
    return false;
}

namespace {
void Switch(const engine::Ref<engine::GameObject>& object, bool on) {
    if (auto* o = object.get()) o->SetActive(on);
}
}  // namespace

bool NativeHomeConfig::AvailableShowNativehome() {
    MainController* main = MainController::Instance();
    if (!GameController::Instance() || !main) return false;
    const GameData& config = GameData::Instance();
    return NativePlacementAllows(main->countLevelNativeHome, isShowFirst, config.native_home_show_first,
                                 config.native_home_frequency);
}

void NativeHomeConfig::OnEnable() { Switch(nativeAds, AvailableShowNativehome()); }
void NativeHomeConfig::OnDisable() { Switch(nativeAds, false); }

bool NativeWinConfig::AvailableShowNativeWin() {
    MainController* main = MainController::Instance();
    if (!main) return false;
    const GameData& config = GameData::Instance();
    return NativePlacementAllows(main->countLevelNativeWin, isShowFirst, config.native_win_show_first,
                                 config.native_win_frequency);
}

void NativeWinConfig::OnEnable() {
    // Named so that OnDisable can cancel it: a popup closed within 0.2 s uses up no showing.
    Invoke("AvailableShowNativeWin", [this] { Switch(nativeAds, AvailableShowNativeWin()); }, 0.2f);
}

void NativeWinConfig::OnDisable() {
    CancelInvoke("AvailableShowNativeWin");
    Switch(nativeAds, false);
}

}  // namespace game
