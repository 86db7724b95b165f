#pragma once
// What the ad layer reads from and asks of the game that hosts it, without depending on it:
// the main controller's MREC wish and device class, the game configuration's native and MREC
// switches, the facade's banner and MREC requests and the popup hooks of the session controller.
// The game's ads facade fills it when it is created; unset entries read as "no" / empty.
#include <functional>
#include <string>


namespace VornToolKit {

struct AdGameContext {
    std::function<bool()> wantsMrec;           // the main controller's isShowingMrec
    std::function<void(bool)> setWantsMrec;
    std::function<bool()> isTablet;
    std::function<int()> aspectRatio;
    std::function<bool()> enableMrecAds;
    std::function<bool()> enableNativeCollap;
    std::function<float()> buttonCloseNativeSize;
    std::function<std::string()> nativeCollapID;
    std::function<std::string()> nativeMenuID;
    std::function<void()> showMrecAds;  // the facade's ShowMrecAds
    std::function<void()> hideMrecAds;
    std::function<void()> showBanner;
    // Menu natives hide while a popup is open when the session controller exists and the
    // player setting says so: calls `opened` / `closed` at the popups and returns what undoes
    // it, or nothing when natives stay.
    std::function<std::function<void()>(std::function<void()> opened, std::function<void()> closed)>
        followPopups;

    bool WantsMrec() const { return wantsMrec && wantsMrec(); }
    void SetWantsMrec(bool value) const {
        if (setWantsMrec) setWantsMrec(value);
    }
    bool IsTablet() const { return isTablet && isTablet(); }
    int AspectRatio() const { return aspectRatio ? aspectRatio() : 0; }
    bool EnableMrecAds() const { return enableMrecAds && enableMrecAds(); }
    bool EnableNativeCollap() const { return enableNativeCollap && enableNativeCollap(); }
    float ButtonCloseNativeSize() const { return buttonCloseNativeSize ? buttonCloseNativeSize() : 1; }
    std::string NativeCollapID() const { return nativeCollapID ? nativeCollapID() : std::string(); }
    std::string NativeMenuID() const { return nativeMenuID ? nativeMenuID() : std::string(); }
    static void Run(const std::function<void()>& f) {
        if (f) f();
    }

    // The one context of the process.
    static AdGameContext& Get();
};

}  // namespace VornToolKit
