/*
 * Decides whether the player may be asked for a rating, shows the popup and hands its answer back
 * to the game. ShowRatePopup and its variants get the single manager, have Settings() load the
 * record and fill displayConditions, store the callback and then run ShowPopup(), with
 * CanShowRate() asked first unless the call is forced. RatePopupWasClosed() later fires the stored
 * callbacks. Session, level and rated marks go through SaveValues, so they outlast the manager.
 */
#include "toolkit/common/RateGameManager.h"

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/device/Device.h"
#include "engine/reflect/Template.h"
#include "engine/resources/Resources.h"
#include "engine/ui/CanvasScaler.h"
#include "toolkit/common/SaveValues.h"

namespace VornToolKit {

RateGameManager& RateGameManager::Instance() {
    if (!instance) {
        auto& go = engine::GameObject::Create("RateGame");
        go.AddComponent<RateGameManager>();
        engine::DontDestroyOnLoad(go);
    }
    // Only Awake() fills instance, so this relies on AddComponent running Awake() before it
    // returns.
    return *instance;
}

void RateGameManager::Awake() {
    // A second copy destroys its whole object and leaves before the count below, so a duplicate
    // adds no session.
    if (instance && instance.get() != this) {
        engine::Destroy(&gameObject());
        return;
    }
    instance = this;
    SaveValues::IncreaseNumberOfSessions();
}

const RateGameData* RateGameManager::Settings() {
    if (settings_) return settings_.get();
    // A failed load is not remembered, so the next call tries and warns again. After a successful
    // one the remote value is not read again, so remoteRateOrder must be installed before that.
    settings_ = engine::Resources::LoadRecord<RateGameData>("RateGameData");
    if (!settings_) {
        engine::log::Warning("Rate Popup is not setup");
        return nullptr;
    }
    // The authored conditions go in first and stay if the remote text is empty or rejected.
    // Accepted remote text replaces the whole record, not single fields: {"minStarsToSend":5} also
    // turns an authored useLevelCount back to false.
    SetDisplayConditions(settings_->displayConditions);
    const std::string remote = remoteRateOrder ? remoteRateOrder() : std::string{};
    if (!remote.empty())
        if (auto fromRemote = DisplayConditions::FromJson(remote, "the remote value \"rate_order\""))
            SetDisplayConditions(*fromRemote);
    return settings_.get();
}

// With useLevelCount on, a true answer also saves the level as the last one asked, so asking
// changes later answers. With a first level of 3, a gap of 5 and 0 saved, level 3 passes, level 3
// again and level 7 fail, and level 8 passes because 3 + 5 <= 8.
bool RateGameManager::CanShowRate(int level) {
    if (SaveValues::IsRated()) return false;
    const DisplayConditions& c = displayConditions;
    if (c.useSessionsCount && SaveValues::GetNumberOfSessions() < c.minSessiosnCount) return false;
    if (c.useLevelCount) {
        const int last = SaveValues::GetLastLevelShowRate();
        const bool first = c.firstLevelShowRate <= level && last < c.firstLevelShowRate;
        const bool again = last + c.numberLevelBetweenShowRate <= level;
        if (!first && !again) return false;
        SaveValues::SetLastLevelShowRate(level);
    }
    return true;
}

void RateGameManager::ShowPopup() {
    if (displayConditions.rateType == RateType::RateNative) {
        engine::log::Info("SHOW NATIVE RATE");
        return;
    }
    engine::log::Info("SHOW LOCAL RATE");
    const RateGameData* s = Settings();
    if (!s || !s->ratePopupCanvas || !s->popupSceneObject) {
        engine::log::Warning("Rate Popup is not setup");
        return;
    }
    engine::GameObject& canvas = engine::Instantiate(*s->ratePopupCanvas);
    if (auto* scaler = canvas.GetComponent<engine::ui::CanvasScaler>()) {
        // A square screen counts as portrait.
        const bool landscape = engine::Screen::width() > engine::Screen::height();
        scaler->referenceResolution = landscape ? engine::Vec2{1920, 1080} : engine::Vec2{1080, 1920};
    }
    engine::Instantiate(*s->popupSceneObject, &canvas.transform());
}

void RateGameManager::RatePopupWasClosed(RateOptions result, const std::string& message) {
    if (PopupClosed) {
        // Moved out and cleared before the call, so the callback runs once and can store a new one
        // in PopupClosed without it being wiped afterwards.
        auto closed = std::move(PopupClosed);
        PopupClosed = nullptr;
        closed();
    }
    if (PopupClosedWithParams) {
        if (result == RateOptions::Rated || result == RateOptions::NativeSuccess) SaveValues::NeverShowPopup();
        auto closed = std::move(PopupClosedWithParams);
        PopupClosedWithParams = nullptr;
        closed(result, message);
    }
}

void RateGameManager::OpenUrl() {
    const bool native = displayConditions.rateType == RateType::RateNative || displayConditions.rateType == RateType::Both;
    // Under RateNative or Both, a level of 0, the field's default, keeps the store page closed;
    // RateLocal ignores that setting.
    if (native && displayConditions.levelShowNativeRateAfterRatedSend == 0) return;
    const RateGameData* s = Settings();
    engine::Device::OpenStorePage(s ? s->applicationId : RateGameData{}.applicationId);
}

void RateGameManager::NeverShowPopup() { SaveValues::NeverShowPopup(); }

// Without settings the callback is dropped, not called.
void APIRateGame::ShowRatePopup(RateGameManager::Closed popupClosed, int level) {
    RateGameManager& m = RateGameManager::Instance();
    if (!m.Settings()) return;
    m.PopupClosed = std::move(popupClosed);
    if (m.CanShowRate(level)) m.ShowPopup();
}

void APIRateGame::ShowRatePopupWithCallback(RateGameManager::ClosedWithParams popupClosed) {
    RateGameManager& m = RateGameManager::Instance();
    if (!m.Settings()) return;
    m.PopupClosedWithParams = std::move(popupClosed);
    if (m.CanShowRate(0)) m.ShowPopup();
}

// Skips CanShowRate(), so a player already marked as rated is asked too, and no level is saved.
void APIRateGame::ForceShowRatePopup(RateGameManager::Closed popupClosed) {
    RateGameManager& m = RateGameManager::Instance();
    if (!m.Settings()) return;
    m.PopupClosed = std::move(popupClosed);
    m.ShowPopup();
}

void APIRateGame::ForceShowRatePopupWithCallback(RateGameManager::ClosedWithParams popupClosed) {
    engine::log::Info("FORCE SHOW RATE");
    RateGameManager& m = RateGameManager::Instance();
    if (!m.Settings()) return;
    m.PopupClosedWithParams = std::move(popupClosed);
    m.ShowPopup();
}

void APIRateGame::ShowNativeRatedWithCondition(int) {}

bool APIRateGame::CanShowRate(int level) {
    RateGameManager& m = RateGameManager::Instance();
    if (!m.Settings()) return false;
    return m.CanShowRate(level);
}

}  // namespace VornToolKit
