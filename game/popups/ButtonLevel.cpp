/*
 * Turns a list index into an advert or a level and draws that level's state. GetData is the entry
 * point and may run again on the same button with another index: for a level it settles idLevel,
 * renews the language subscription and calls RefreshView. OnClick relies on the isUnlock value
 * kept from the last RefreshView. OnDisable drops the subscription, and it takes another GetData
 * call to restore it.
 */
#include "game/popups/ButtonLevel.h"

#include <string>

#include "engine/reflect/Reflect.h"
#include "engine/render/SpriteCache.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/popups/PopupMenu.h"
#include "game/shell/GameController.h"
#include "game/shell/GameData.h"
#include "game/shell/UserData.h"
#include "toolkit/localization/API.h"
#include "toolkit/localization/LocalizationManager.h"

namespace game {

namespace {

void Show(const engine::Ref<engine::GameObject>& object, bool on) {
    if (auto* o = object.get()) o->SetActive(on);
}

}  // namespace

int ButtonLevel::LevelAtPlace(int index) {
    const int a = index + 1;
    // a / 3 counts the adverts passed so far, which come off the one-based place: index 3 gives a
    // = 4 and 4 - 1 = level 3, while index 5 gives a = 6, an advert.
    return a % 3 == 0 ? 0 : a - a / 3;
}

void ButtonLevel::GetData(int index) {
    const int a = index + 1;
    if (a % 3 == 0) {
        isNativeAds = true;
        // For an advert idLevel holds the one-based place, not a level number: index 2 stores 3,
        // though level 3 itself sits at index 3.
        idLevel = a;
        Show(objMainContent, false);
        Show(objNativeAds, true);
        return;
    }
    // A recycled button takes another place: it shows the level again.
    isNativeAds = false;
    Show(objMainContent, true);
    Show(objNativeAds, false);
    idLevel = LevelAtPlace(index);
    // The last row may hold a place past the end of the level order: it stays empty.
    if (idLevel > static_cast<int>(GameData::Instance().ListLevelConfigs.size())) {
        Show(objMainContent, false);
        // Ends the subscription left by an earlier fill, so a language change no longer rewrites
        // this hidden label.
        Unsubscribe();
        return;
    }
    // One subscription per button however often the list refills it.
    Unsubscribe();
    localized_ = VornToolKit::LocalizationManager::Instance().actionLocalized.Add([this] { UpdateLevelText(); });
    RefreshView();
}

void ButtonLevel::RefreshView() {
    isUnlock = UserData::GetLevelState(LevelState::LevelUnlock, idLevel);
    isPlayedYet = UserData::GetLevelState(LevelState::LevelPlayedYet, idLevel);
    const auto& data = GameData::Instance();
    // idLevel is one-based and the level order zero-based, so level 1 reads entry 0. An idLevel of
    // 0 wraps to a huge position here, and the range checks below reject it before any lookup.
    const std::size_t position = static_cast<std::size_t>(idLevel - 1);
    if (auto* image = icLevel.get(); image && idLevel >= 1 && position < data.ListLevelConfigs.size()) {
        if (const auto* row = data.GetLevelData(data.ListLevelConfigs[position]))
            image->sprite = engine::SpriteCache::Load(row->icon);
    }
    UpdateLevelText();
    Show(objLockLevel, !isUnlock);
    Show(objTitleLock, !isUnlock);
    Show(objLevelCompleted, isPlayedYet);
}

void ButtonLevel::UpdateLevelText() {
    auto* label = txtLevel.get();
    if (!label) return;
    const std::string word = VornToolKit::API::GetText(VornToolKit::WordIDs::IDLevel);
    const std::string number = std::to_string(idLevel);
    label->text = VornToolKit::API::GetCurrentLanguage() == VornToolKit::SupportedLanguages::Arabic
                      ? number + " " + word
                      : word + " " + number;
}

void ButtonLevel::OnClick() {
    if (isNativeAds) return;
    auto* menu = PopupMenu::instance.get();
    // Set before the lock check, so the menu already knows which button was pressed when the
    // unlock popup opens.
    if (menu) menu->currentButtonLevel = this;
    if (!isUnlock) {
        if (menu) menu->ShowPopupUnlockLevel();
        return;
    }
    UserData::SelectedLevel(idLevel);
    if (auto* session = GameController::Instance()) session->LoadingToLevel();
}

void ButtonLevel::Unsubscribe() {
    if (!localized_) return;
    // With no manager left there is nothing to remove from. The handle is cleared either way, so a
    // second call returns at once.
    if (auto* manager = VornToolKit::LocalizationManager::instance.get()) manager->actionLocalized.Remove(localized_);
    localized_ = {};
}

void ButtonLevel::OnDisable() { Unsubscribe(); }

VORN_REFLECT(ButtonLevel) {
    r.Field("idLevel", &ButtonLevel::idLevel);
    r.Field("icLevel", &ButtonLevel::icLevel);
    r.Field("txtLevel", &ButtonLevel::txtLevel);
    r.Field("objLockLevel", &ButtonLevel::objLockLevel);
    r.Field("objLevelCompleted", &ButtonLevel::objLevelCompleted);
    r.Field("objTitleLock", &ButtonLevel::objTitleLock);
    r.Field("objNativeAds", &ButtonLevel::objNativeAds);
    r.Field("objMainContent", &ButtonLevel::objMainContent);
    r.Op("GetData", &ButtonLevel::GetData);
    r.Op("RefreshView", &ButtonLevel::RefreshView);
    r.Op("UpdateLevelText", &ButtonLevel::UpdateLevelText);
    r.Op("OnClick", &ButtonLevel::OnClick);
}

}  // namespace game
