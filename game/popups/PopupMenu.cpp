#include "game/popups/PopupMenu.h"

#include "engine/reflect/Reflect.h"
#include "engine/ui/ScrollList.h"
#include "game/popups/ButtonLevel.h"
#include "game/popups/LevelRow.h"
#include "game/popups/PopupReports.h"
#include "game/popups/PopupReward.h"
#include "game/popups/PopupSettings.h"
#include "game/popups/PopupUnlockLevel.h"
#include "game/shell/GameData.h"
#include "game/shell/ShellScreens.h"
#include "toolkit/analytics/Guarded.h"

namespace game {

void PopupMenu::Awake() {
    AnimationPopup::Awake();
    instance = this;
    // The list has as many rows as the level order needs; level 1 sits above it at place 0.
    if (auto* list = gameObject().GetComponentInChildren<engine::ui::ScrollList>(true))
        list->totalCount = LevelRow::RowsFor(static_cast<int>(GameData::Instance().ListLevelConfigs.size()));
}

// The menu comes up without the popup opening: no animation, the level's input and the
// popup-opened report are left alone.
void PopupMenu::OnEnable() {
    // Rows kept from the last visit show the locks and labels of then.
    if (auto* list = gameObject().GetComponentInChildren<engine::ui::ScrollList>()) list->RefreshCells();
    VornToolKit::Guarded("Home menu banner", [] { screens::ShowBanner(); });
    reports::Funnel("home");
    reports::Event("home_view");
}

void PopupMenu::ShowPopupMenuSettings() {
    if (auto* p = popupSettingsMenu.get()) p->gameObject().SetActive(true);
}

void PopupMenu::ShowPopupUnlockLevel() {
    if (auto* p = popupUnlockLevel.get()) p->gameObject().SetActive(true);
}

void PopupMenu::ShowPopupRewardVideo() {
    reports::Event("home_reward");
    if (auto* p = popupReward.get()) p->gameObject().SetActive(true);
}

VORN_REFLECT(PopupMenu) {
    r.Base<AnimationPopup>();
    r.Field("popupSettingsMenu", &PopupMenu::popupSettingsMenu);
    r.Field("popupUnlockLevel", &PopupMenu::popupUnlockLevel);
    r.Field("popupReward", &PopupMenu::popupReward);
    r.Op("ShowPopupMenuSettings", &PopupMenu::ShowPopupMenuSettings);
    r.Op("ShowPopupUnlockLevel", &PopupMenu::ShowPopupUnlockLevel);
    r.Op("ShowPopupRewardVideo", &PopupMenu::ShowPopupRewardVideo);
}

}  // namespace game
