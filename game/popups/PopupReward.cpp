/*
 * Trades a count of watched videos, kept in UserData, for hints. CheckReward redraws the popup
 * from that count and decides whether a claim is open; it runs on each enable, after a grant and
 * after Debug. Claim locks both buttons, flies the icon and grants when the move completes, and
 * the CheckReward that ends the grant sets the buttons again. Awake has to store the icon's
 * resting place before the first claim.
 */
#include "game/popups/PopupReward.h"

#include <string>

#include "engine/reflect/Reflect.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/popups/PopupReports.h"
#include "game/shell/ShellScreens.h"
#include "game/shell/UserData.h"
#include "toolkit/localization/API.h"

namespace game {

namespace {
constexpr float kFlight = 0.3f;

void SetInteractable(const engine::Ref<engine::ui::Button>& button, bool on) {
    if (auto* b = button.get()) b->SetInteractable(on);
}
}  // namespace

void PopupReward::Awake() {
    AnimationPopup::Awake();
    if (auto* b = btnClaim.get()) b->onClick.AddListener([this] { Claim(); });
    if (auto* icon = hint.get()) {
        // Read once, before a flight has moved the icon, so each claim can start from the same
        // point.
        const auto p = icon->transform().position();
        OriginHint = {p.x, p.y};
    }
}

void PopupReward::OnEnable() {
    AnimationPopup::OnEnable();
    screens::ShowMrecAds();
    CheckReward();
    reports::Funnel("reward");
    if (auto* native = nativeHome.get()) native->SetActive(false);
}

void PopupReward::OnDisable() {
    AnimationPopup::OnDisable();
    screens::HideMrecAds();
}

void PopupReward::UpdateViewHint() {
    if (auto* t = txtAmountHint.get()) t->text = "x" + std::to_string(UserData::Hint());
}

void PopupReward::CheckReward() {
    const int n = UserData::AmountRewardVideo();
    SetInteractable(btnClose, true);
    UpdateViewHint();
    // Three videos fill 3 / 5 = 0.6 of the bar; without the cast the integer division would give 0
    // until the fifth.
    if (auto* bar = sliderProgress.get()) bar->fillAmount = static_cast<float>(n) / kVideosPerHint;
    const bool claimable = n >= kVideosPerHint;
    SetInteractable(btnClaim, claimable);
    if (auto* t = txtRewardNow.get()) t->gameObject().SetActive(claimable);
    if (auto* t = txtRewardTitle.get()) {
        // Exactly one of the two texts is active: this one counts down, so after three videos it
        // asks for 2 more.
        t->gameObject().SetActive(!claimable);
        if (!claimable) {
            using VornToolKit::API;
            using VornToolKit::WordIDs;
            t->text = API::GetText(WordIDs::IDRewardContent1) + " " + std::to_string(kVideosPerHint - n) + " " +
                      API::GetText(WordIDs::IDRewardContent2) + " " + API::GetText(WordIDs::IDRewardContent3);
        }
    }
}

void PopupReward::Claim() {
    auto* icon = hint.get();
    // The count is not reset until the flight ends, so a second press during it would start the
    // same claim over.
    SetInteractable(btnClaim, false);
    SetInteractable(btnClose, false);
    auto grant = [this] {
        if (auto* i = hint.get()) i->SetActive(false);
        UserData::Hint(UserData::Hint() + 1);
        UserData::AmountRewardVideo(0);
        CheckReward();
    };
    // Without an icon there is no flight to wait for, and the hint is granted at once.
    if (!icon) {
        grant();
        return;
    }
    auto& t = icon->transform();
    engine::Tweens::Kill(t);
    icon->SetActive(true);
    t.SetPosition({OriginHint.x, OriginHint.y, 0});
    t.SetLocalScale(engine::Vec3::one() * 2.f);
    engine::DOScale(t, engine::Vec3::one(), kFlight).SetEase(engine::Ease::Linear);
    // With no target the icon moves to where it already is; the tween still runs its 0.3 s,
    // because its completion is what grants the hint.
    const engine::Vec3 target = TargetHint ? TargetHint->transform().position() : t.position();
    engine::DOMove(t, target, kFlight).SetEase(engine::Ease::Linear).OnComplete(grant);
}

// Counts one video as watched without showing an advert; five calls from zero open the claim.
void PopupReward::Debug() {
    UserData::AmountRewardVideo(UserData::AmountRewardVideo() + 1);
    CheckReward();
}

VORN_REFLECT(PopupReward) {
    r.Base<AnimationPopup>();
    r.Field("txtRewardNow", &PopupReward::txtRewardNow);
    r.Field("txtRewardTitle", &PopupReward::txtRewardTitle);
    r.Field("txtAmountHint", &PopupReward::txtAmountHint);
    r.Field("sliderProgress", &PopupReward::sliderProgress);
    r.Field("btnClaim", &PopupReward::btnClaim);
    r.Field("btnClose", &PopupReward::btnClose);
    r.Field("hint", &PopupReward::hint);
    r.Field("TargetHint", &PopupReward::TargetHint);
    r.Field("nativeHome", &PopupReward::nativeHome);
    r.Op("CheckReward", &PopupReward::CheckReward);
    r.Op("Claim", &PopupReward::Claim);
    r.Op("Debug", &PopupReward::Debug);
}

}  // namespace game
