/*
 * Turns the shell's requests into calls on popup objects and on the ads controller. Popup calls go
 * through one template that switches the popup's game object on or off. Most advert calls look the
 * controller up through MainController, and a missing one is tolerated; the app-open flag is
 * written on the toolkit's Advertisements object instead. No state is kept here.
 */
#include "game/shell/ShellScreens.h"

#include "game/ads/TeskMobileAdImplement.h"
#include "game/popups/PopupFailed.h"
#include "game/popups/PopupIngame.h"
#include "game/popups/PopupMenu.h"
#include "game/popups/PopupSettings.h"
#include "game/popups/PopupSkipLevel.h"
#include "game/popups/PopupWin.h"
#include "game/shell/MainController.h"
#include "toolkit/ads/Advertisements.h"

namespace game::screens {

namespace {
// The shell opens a screen by switching its object on (a popup animates in from its
// switched-on hook) and hides one by switching it off at once.
template <class T>
void SetShown(const engine::Ref<T>& screen, bool shown) {
    if (auto* s = screen.get()) s->gameObject().SetActive(shown);
}
}  // namespace

void Show(const engine::Ref<PopupMenu>& popup) { SetShown(popup, true); }
void Hide(const engine::Ref<PopupMenu>& popup) { SetShown(popup, false); }
void Show(const engine::Ref<PopupIngame>& popup) { SetShown(popup, true); }
void Hide(const engine::Ref<PopupIngame>& popup) { SetShown(popup, false); }
void Hide(const engine::Ref<PopupWin>& popup) { SetShown(popup, false); }
void Hide(const engine::Ref<PopupFailed>& popup) { SetShown(popup, false); }
void Hide(const engine::Ref<PopupSettings>& popup) { SetShown(popup, false); }
void Hide(const engine::Ref<PopupSkipLevel>& popup) { SetShown(popup, false); }

namespace {
// Looked up afresh on each call, so no pointer is held between calls. Null when there is no
// MainController or it has no ads controller.
TeskMobileAdImplement* Ads() {
    auto* main = MainController::Instance();
    return main ? main->adsController() : nullptr;
}
}  // namespace

void ShowInterstitial(std::string_view position, std::function<void()> onClosed) {
    // Exactly one branch takes the callback: the controller receives it by move, or it runs here
    // before returning. The test for an empty function matters because calling an empty
    // std::function throws.
    if (auto* ads = Ads())
        ads->ShowInterstitial(position, std::move(onClosed));
    else if (onClosed)
        onClosed();
}

void ShowRewardedVideo(std::string_view position, std::function<void()> onRewarded) {
    if (auto* ads = Ads()) ads->ShowRewardedVideo(position, std::move(onRewarded));
}

void ShowBanner() {
    if (auto* ads = Ads()) ads->ShowBanner();
}

void ShowMrecAds() {
    if (auto* ads = Ads()) ads->ShowMrecAds();
}

void HideMrecAds() {
    if (auto* ads = Ads()) ads->HideMrecAds();
}

void HideMrecAdsWhenFading() {
    if (auto* ads = Ads()) ads->HideMrecAdsWhenFading();
}

void AllowAppOpenWhenAppPause(bool allow) {
    if (auto* ads = VornToolKit::Advertisements::instance.get()) ads->allowShowAppOpenWhenAppPause = allow;
}

}  // namespace game::screens
