#pragma once
// The rating flow: decides at which levels and sessions the rating popup may ask, shows it on a
// canvas of its own and handles its answers. One per run, on the persistent object "RateGame";
// creating it counts a session. Its settings are the "RateGameData" record, whose conditions the
// remote value "rate_order" may replace.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "toolkit/common/RateGameData.h"

namespace VornToolKit {

class RateGameManager : public engine::Behaviour {
public:
    using Closed = std::function<void()>;
    using ClosedWithParams = std::function<void(RateOptions, const std::string&)>;

    static inline engine::Ref<RateGameManager> instance;
    // Created on first use.
    static RateGameManager& Instance();
    // The remote "rate_order" text (empty: none); installed by whoever owns the remote values.
    static inline std::function<std::string()> remoteRateOrder;

    DisplayConditions displayConditions;
    Closed PopupClosed;
    ClosedWithParams PopupClosedWithParams;

    // The settings record, loaded on first need; null (warned) while it is missing.
    const RateGameData* Settings();
    void SetDisplayConditions(const DisplayConditions& conditions) { displayConditions = conditions; }

    bool CanShowRate(int level);
    // Logs which kind is shown; the local kind instantiates the canvas and the popup.
    void ShowPopup();
    void RatePopupWasClosed(RateOptions result, const std::string& message);
    void OpenUrl();
    void NeverShowPopup();

    void Awake() override;

private:
    std::shared_ptr<RateGameData> settings_;
};

// The static facade the game calls.
class APIRateGame {
public:
    APIRateGame() = delete;
    static void ShowRatePopup(RateGameManager::Closed popupClosed, int level = 0);
    static void ShowRatePopupWithCallback(RateGameManager::ClosedWithParams popupClosed);
    static void ForceShowRatePopup(RateGameManager::Closed popupClosed);
    static void ForceShowRatePopupWithCallback(RateGameManager::ClosedWithParams popupClosed);
    // Reads the rating flags only; shows nothing.
    static void ShowNativeRatedWithCondition(int level);
    static bool CanShowRate(int level);
};

}  // namespace VornToolKit
