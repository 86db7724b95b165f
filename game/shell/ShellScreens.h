#pragma once
// The shell's calls into the popups and the ads facade, in one place. Each is a no-op when its
// target is absent; an interstitial that cannot be shown runs its closed callback at once, a
// rewarded advert that cannot be shown grants nothing.
#include <functional>
#include <string_view>

#include "engine/core/Object.h"

namespace game {

class PopupMenu;
class PopupIngame;
class PopupWin;
class PopupFailed;
class PopupSettings;
class PopupSkipLevel;

namespace screens {

void Show(const engine::Ref<PopupMenu>& popup);
void Hide(const engine::Ref<PopupMenu>& popup);
void Show(const engine::Ref<PopupIngame>& popup);
void Hide(const engine::Ref<PopupIngame>& popup);
void Hide(const engine::Ref<PopupWin>& popup);
void Hide(const engine::Ref<PopupFailed>& popup);
void Hide(const engine::Ref<PopupSettings>& popup);
void Hide(const engine::Ref<PopupSkipLevel>& popup);

void ShowInterstitial(std::string_view position, std::function<void()> onClosed);
void ShowRewardedVideo(std::string_view position, std::function<void()> onRewarded);
void ShowBanner();
void ShowMrecAds();
void HideMrecAds();
void HideMrecAdsWhenFading();
void AllowAppOpenWhenAppPause(bool allow);

}  // namespace screens
}  // namespace game
